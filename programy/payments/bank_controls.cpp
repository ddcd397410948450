/*
 * Gives the payment forms their common controls and checks: the choice of a bank series, the
 * export of an order and the choice of a definition file. A check that fails shows its own message
 * and returns false, so the caller has only to stop. DefinitionChoice keeps just the name of the
 * chosen file, to which its box is bound, and finds the file by that name each time.
 */
#include "programy/payments/bank_controls.h"

#include "core/context.h"
#include "programy/framework/pform.h"
#include "programy/framework/workspace.h"
#include "programy/payments/order_file.h"
#include "schema/tables.h"

namespace zepo {

Choices bankSeries(Database& db)
{
    return choicesOf(db.rows("SELECT kod, kod || ' – ' || popis AS popis FROM druhdokladu "
                             "WHERE modul = 'B' AND NOT uzavreno ORDER BY kod COLLATE czech"),
                     f::kod, f::popis);
}

QString activeBankSeries(Database& db)
{
    const auto active = db.scalar<QString>("SELECT aktivni FROM firma");
    // A series that has been closed since it was stored is missing from bankSeries, so the result
    // is empty and not a code that the box cannot offer.
    return indexOfChoice(bankSeries(db), active) >= 0 ? active : QString();
}

Pcombobox& bankSeriesBox(Pform& form, Binding series)
{
    return Binder(form)
        .combo(std::move(series), bankSeries(form.db()))
        .named("PcombBU")
        .tip("Bankovní účet z číselníku bank");
}

bool requireBankSeries(const Pform& form, const QString& series)
{
    if (series.isEmpty())
        form.messagebox(
            inputError("Neznámý bankovní účet.", "Nevybrali jste bankovní účet pro příkaz k úhradě."));
    return !series.isEmpty();
}

Message exportError(const QString& text)
{
    // Built as an input error, of which only the instruction is replaced.
    Message message = inputError(text);
    message.instruction = "Chyba exportu.";
    return message;
}

bool requireFirmCurrency(const Pform& form, const Records& items)
{
    try {
        // The three arguments select another overload, which reports a foreign currency by
        // throwing; here the error turns into a message and false.
        requireFirmCurrency(items, form.context().oschook.menafirmykod, " Příkaz nebyl vytištěn.");
        return true;
    } catch (const Error& error) {
        form.messagebox(inputError(error.text()));
        return false;
    }
}

Pcommand& exportButton(Pform& form, Action action)
{
    return Binder(form)
        .button({}, std::move(action))
        .named("davka")
        .tip("Generovat soubor pro elektronické bankovnictví")
        .picture("export");
}

bool exportOrder(Pform& form, const QString& series, QDate splatnost, QDate vystaveno, const Records& items)
{
    // A series that is not found gives an empty record, so the dialog still opens, with a blank
    // account number and bank code.
    const Record bank =
        form.db().find(t::druhdokladu, "modul = 'B' AND kod = ?", series).value_or(Record(t::druhdokladu));
    const Arguments head{splatnost, vystaveno, bank[f::cislo_uctu], bank[f::kod_banky], series};
    return !form.workspace().call("prikaz_export", head.with(items)).isEmpty();
}

// The setting must be initialised before the name, which is read from the registry under it. The
// members are therefore declared in this order too.
DefinitionChoice::DefinitionChoice(Pform& form, const QString& extension, QString setting)
    : m_form(form),
      m_setting(std::move(setting)),
      m_files(listDefinitions(form.context().pathdata, extension)),
      m_nazev(form.context().oreg.regvalue(m_setting))
{
    // A remembered file that is no longer there gives way to the first in the list. Without any
    // files the name stays and chosen() returns null.
    if (!chosen() && !m_files.empty())
        m_nazev = m_files.front().nazev;
}

Pcombobox& DefinitionChoice::box(const QString& tip)
{
    constexpr int longestTip = 128;
    Choices choices;
    for (const DefinitionFile& file : m_files)
        choices.push_back({file.nazev, file.popis.isEmpty() ? file.nazev : file.nazev + " – " + file.popis});

    Pcombobox& box = Binder(m_form).combo(m_nazev, choices).named("PREDPIS1").chars(44);
    // The handler keeps `this` and the box, so this object must stay in place for as long as the
    // form refreshes.
    m_form.onRefresh([this, &box, tip] {
        box.tip(chosen() && !chosen()->popis.isEmpty() ? chosen()->popis.left(longestTip) : tip);
    });
    return box;
}

// The pointer leads into m_files, which is filled once in the constructor, so it holds as long as
// this object does.
const DefinitionFile* DefinitionChoice::chosen() const
{
    const auto found = std::ranges::find(m_files, m_nazev, &DefinitionFile::nazev);
    return found == m_files.end() ? nullptr : &*found;
}

void DefinitionChoice::remember() const
{
    m_form.context().oreg.regvalue(m_setting, m_nazev);
}

} // namespace zepo
