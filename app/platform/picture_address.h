#pragma once
// The one rule for pictures the backend names: an address that begins with
// "http://" or "https://" is used unchanged; any other text is a path on the
// backend, joined to the backend base URL with one "/" between them.
//
//   PictureAddress::absolute("user-uploads/a.png")  // "<base>/user-uploads/a.png"
//   PictureAddress::absolute("  ")                  // none

#include <QString>

#include <optional>

namespace dinevo {

class PictureAddress {
public:
    static bool isWebAddress(const QString &text);
    // The trimmed text made absolute; none when it is empty or blank.
    static std::optional<QString> absolute(const QString &text);
    static std::optional<QString> absolute(const std::optional<QString> &text);
    // The controller's local photo: a non-empty text that is not a web
    // address and names an existing file; empty otherwise.
    static QString existingLocalFile(const std::optional<QString> &text);
};

} // namespace dinevo
