#pragma once
// The white card of the module directory's groups and of the profile header
// cards above them: a hairline border, radius 18 and a soft shadow.

#include <QWidget>

namespace dinevo {

class DirectoryCard : public QWidget {
public:
    explicit DirectoryCard(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace dinevo
