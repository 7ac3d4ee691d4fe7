// The App library's entry point. The engine resolves dinevo_app_entry and
// runs it once its view controller exists.
#include "engine/view_controller.h"

#include <QLabel>

namespace dinevo {

int main()
{
    auto *root = new QLabel(QStringLiteral("Dinevo"));
    root->setObjectName(QStringLiteral("DinevoRoot"));
    root->setAlignment(Qt::AlignCenter);
    engine::runApp(root);
    return 0;
}

} // namespace dinevo

extern "C" Q_DECL_EXPORT void dinevo_app_entry()
{
    dinevo::main();
}
