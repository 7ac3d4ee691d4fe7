#pragma once
// A picture cache key from a tag and a few numbers, made in one allocation:
// the numbers are laid into the string as they are. Painted parts look their
// pictures up on every repaint (a scroll step, a search key), and a key spelt
// out number by number cost a string per number each time. The key is only
// hashed and compared, never shown.
//
//   QPixmapCache::find(pictureKey(u'w', fill.rgba(), radius, width, ratio), &drawn);

#include <QString>

#include <cstring>

namespace dinevo {

template <typename... Values>
QString pictureKey(char16_t tag, Values... values)
{
    const double numbers[] = {static_cast<double>(values)...};
    QString key(1 + int(sizeof numbers / sizeof(QChar)), Qt::Uninitialized);
    key[0] = QChar(tag);
    std::memcpy(static_cast<void *>(key.data() + 1), numbers, sizeof numbers);
    return key;
}

} // namespace dinevo
