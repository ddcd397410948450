/*
 * Runs a group of writes in one transaction and turns a failure into a message for the user.
 * ulozittabulky() catches an `Error`, lets failedWrite() word it and returns false; an exception
 * of another type passes on to the caller.
 */
#include "programy/framework/saving.h"

#include "core/context.h"

namespace zepo {

Message failedWrite(const Error& error)
{
    Message message{
        .instruction = "Chyba při zpracování dat",
        .text = "Nepodařilo se uložit položku!",
        .expanded =
            "Doporučení: Ukončete všechny otevřené formuláře a proveďte optimalizaci (menu Start › Údržba › Optimalizace dat).",
        .buttons = Buttons::Storno,
        .icon = MessageIcon::Error,
        .footer = "Chyba č. " + QString::number(error.number()) + '\n' + error.text(),
    };
    // The cast gives null for an error that does not come from the database; it then counts as
    // having no trigger and is judged further by its number.
    const auto* refusal = dynamic_cast<const DatabaseError*>(&error);
    const auto trigger = refusal ? refusal->trigger() : DatabaseError::Trigger::None;
    // The trigger is asked before the error number, so a refusal by a trigger keeps its own
    // wording whatever number it carries.
    if (trigger == DatabaseError::Trigger::Update) {
        message.text = "Nepodařilo se změnit položku!";
        message.expanded =
            "Pokoušíte změnit položku která má návaznost na jiné záznamy a tato položka je otevřená jinou agendou, nebo jiným uživatelem.";
    } else if (trigger == DatabaseError::Trigger::Delete) {
        message.text = "Nepodařilo se smazat položku!";
        message.expanded = "Pokoušíte odstranit položku která má návaznost na jiné záznamy.";
    } else if (error.number() == DatabaseError::duplicateKey) {
        message.expanded = "Pokoušíte vytvořit položku která musí mít unikátní kód a již existuje.";
    } else {
        // Closing the forms and optimising cannot help a full, read-only, busy or damaged file.
        message.expanded = storageAdvice(error, message.expanded);
    }
    return message;
}

bool ulozittabulky(const Context& context, const std::function<void()>& write)
{
    return ulozittabulky(context, context.db(), write);
}

bool ulozittabulky(const Context& context, Database& database, const std::function<void()>& write)
{
    // Declared outside the block so that the message box opens after the transaction object is
    // gone; otherwise the transaction would stay open while the user reads.
    Message failure;
    try {
        Transaction transaction(database);
        write();
        // An error in write() skips this line, and one thrown by the commit itself is reported in
        // the same way.
        transaction.commit();
        return true;
    } catch (const Error& error) {
        failure = failedWrite(error);
    }
    context.messagebox(failure);
    return false;
}

} // namespace zepo
