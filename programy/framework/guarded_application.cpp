#include "programy/framework/guarded_application.h"

#include "core/open_firm.h"
#include "platform/database_error.h"
#include "platform/lock_wait.h"
#include "programy/framework/msgbox.h"

#include <QMetaMethod>

namespace zepo {
namespace {

/// A key or a click, unless it answers a message: that belongs to the action that asked. A key that is a
/// shortcut, such as the underlined letter of a button, never arrives as a key press; the focused widget is
/// asked first whether it wants the key itself.
bool startsAction(const QObject* receiver, const QEvent& event)
{
    const QEvent::Type type = event.type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::MouseButtonPress
        && type != QEvent::MouseButtonDblClick)
        return false;
    // The window system hands the event to the window, which hands it on to the widget: that one tells.
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    if (!widget)
        return false;
    for (; widget; widget = widget->parentWidget()) {
        if (dynamic_cast<const Msgbox*>(widget))
            return false;
    }
    return true;
}

} // namespace

Message procOnError(const std::exception& error)
{
    constexpr int tablesInUse = 1881;
    // Not a fault: the firm opens once the other is done.
    if (const auto* held = dynamic_cast<const FirmHeld*>(&error))
        return {.instruction = "Firmu nelze otevřít.",
                .text = held->text(),
                .expanded = "Počkejte, až práci dokončí, a firmu otevřete znovu, nebo vyberte jinou.",
                .buttons = Buttons::Storno,
                .icon = MessageIcon::Warning};
    const auto* known = dynamic_cast<const Error*>(&error);
    const int number = known ? known->number() : 0;
    Message message{
        .caption = "POZOR",
        .instruction = "Závažná chyba",
        .expanded =
            "Pro tuto funkci musíte být jediný uživatel pracující se společnými daty. Ukončete všechny programy v síti které pracují s daty programu. ",
        .buttons = Buttons::Zavrit,
        .icon = MessageIcon::Error,
        .footer = "Chyba č. " + QString::number(number),
        .footerIcon = MessageIcon::Reminder,
    };
    if (number == DatabaseError::notExclusive) {
        message.text = "Nepodařilo se otevřít databázi.\nPotřebujete ji mít otevřenou pro výhradní použití.";
    } else if (number == DatabaseError::inUse || number == tablesInUse) {
        message.text =
            "Nepodařilo se otevřít všechny potřebné tabulky.\nPotřebujete je mít otevřeny pro výhradní použití.";
    } else {
        message.text = QString::fromUtf8(error.what()).trimmed();
        const QString restart =
            "Ukončete program a restartujte počítač. Bude-li se problém opakovat kontaktujte správce systému, nebo autory programu.";
        message.expanded = known ? storageAdvice(*known, restart) : restart;
    }
    return message;
}

Message procOnError(const std::exception& error, qint64 statementRow)
{
    return {.instruction = "Sestavu nelze vypočítat.",
            .text = "Chyba ve vzorci na řádku č. " + QString::number(statementRow),
            .buttons = Buttons::Storno,
            .icon = MessageIcon::Error,
            .footer = QString::fromUtf8(error.what()).trimmed()};
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    if (startsAction(receiver, *event))
        LockWait::startAction();
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        if (!report(error))
            throw;
        return true;
    }
}

bool GuardedApplication::report(const std::exception& error)
{
    auto* application = qobject_cast<GuardedApplication*>(qApp);
    if (!application || !application->isSignalConnected(QMetaMethod::fromSignal(&GuardedApplication::failed)))
        return false;
    if (!LockWait::tellOnce(error))
        return true;
    Q_EMIT application->failed(procOnError(error));
    return true;
}

} // namespace zepo
