/*
 * Builds the colour submenu from kLineColours, one action per entry, each passing that entry's
 * colour code to the given callback.
 */
#include "ui/app/colour_menu.h"

#include <QAction>
#include <QMenu>

namespace lumio {

QMenu* addColourMenu(QMenu* menu, const char* prefix, std::function<void(std::uint8_t)> setColour) {
    QMenu* colours = menu->addMenu(QString::fromUtf8("设置颜色"));
    colours->setObjectName(QString::fromLatin1(prefix) + QStringLiteral("ColourMenu"));
    for (const LineColour& entry : kLineColours) {
        QAction* action = colours->addAction(QString::fromUtf8(entry.caption));
        action->setObjectName(QString::fromLatin1(prefix) + QString::fromLatin1(entry.name));
        // The code is captured by value, so each action keeps its own; the submenu is the
        // connection's context, so the connections end with it.
        const std::uint8_t code = entry.code;
        QObject::connect(action, &QAction::triggered, colours, [setColour, code] { setColour(code); });
    }
    return colours;
}

}  // namespace lumio
