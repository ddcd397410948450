/*
 * Holds the two forms that edit a currency and one of its rates. The currency form leaves loading
 * and saving to its base class and adds the placement of the symbol, the accounts for exchange
 * differences and a reload of the firm's state. The rate form does this work itself: it reads its
 * record by a text key, checks and saves it, and closes with the key of what it saved. That key is
 * the link to the calling list, which uses it to open a rate and to find it again.
 */
#include "programy/codelists/meny_editors.h"

#include "core/checks.h"
#include "core/open_firm.h"
#include "programy/framework/lookups.h"
#include "programy/framework/saving.h"
#include "programy/framework/workspace.h"
#include "schema/fields.h"
#include "schema/tables.h"

#include <QBoxLayout>

namespace zepo {
namespace {

// `keyOf` and `load` must agree on this width. A two-letter code is padded to three places and
// trimmed again when read; a code longer than three would shift the date and break the key.
constexpr int codeWidth = 3;
constexpr auto keyDate = "yyyyMMdd";

} // namespace

MenyEdit::MenyEdit(const Opening& opening) : RecordEditor(opening, t::meny, f::mena)
{
    setWindowTitle("Měny");
    setHelpId(topic);
    std::vector<Items> lines{
        {"Měna", ui.text(f::mena).upper().tip("Kód měny podle ČNB")},
        {"Zkratka", symbolWithPlacement()},
        {"Země:měna", ui.text(f::nazev).tip("Země a název měny")},
    };
    std::ranges::copy(differenceLines(), std::back_inserter(lines));
    setBody(fields(lines));
}

/// The button stands for the amount, so the pair reads as amounts will be printed.
QWidget& MenyEdit::symbolWithPlacement()
{
    // The click only flips the flag. The refresh that follows changes the caption and the order of
    // the widgets.
    Pcommand& placement = ui.button("Před číslem",
                                    [this] {
                                        record.set(f::umisteni_pred, !record[f::umisteni_pred]);
                                        refresh();
                                    })
                              .named("umisteni")
                              .tip("Umístění zkratky u částky");
    Ptextbox& symbol = ui.text(f::zkratka).tip("Zkratka měny");
    QWidget& pair = row({symbol, placement});
    onRefresh([this, &placement, &symbol, &pair] {
        const bool before = record[f::umisteni_pred];
        placement.setText(before ? "Před číslem" : "Za číslem");
        // The symbol is taken out first, so the button alone remains and index 0 or 1 puts the
        // symbol before or after it. The cast throws if `row` ever uses another type of layout.
        auto& layout = dynamic_cast<QBoxLayout&>(*pair.layout());
        layout.removeWidget(&symbol);
        layout.insertWidget(before ? 0 : 1, &symbol);
    });
    return pair;
}

// The fields depend on the firm's bookkeeping: two analytic codes without double entry, four
// accounts with it.
std::vector<Items> MenyEdit::differenceLines()
{
    const auto line = [this](const char* label, const Field<QString>& field, const Lookup& lookup) {
        return Items{label, ui.pick(field, lookup), ui.sayEntry(field, lookup, f::popis).chars(32)};
    };
    if (!context().isDoubleEntry())
        return {line("Zisk", f::an_zisk, lookups::analytika.with("P")),
                line("Ztráta", f::an_ztrata, lookups::analytika.with("V"))};
    return {
        line("Real. zisk", f::re_zisk, lookups::osnova),
        line("Real. ztráta", f::re_ztrata, lookups::osnova),
        line("Nereal. zisk", f::ne_zisk, lookups::osnova),
        line("Nereal. ztráta", f::ne_ztrata, lookups::osnova),
    };
}

bool MenyEdit::check()
{
    return require(f::mena, "Není zadána měna.") && require(f::zkratka, "Není zadána zkratka.")
           && require(f::nazev, "Není zadán popis.");
}

// The stored code is compared before saving, since the user may have just changed it. The firm's
// state is reloaded only if the form has closed; one still open after the save leaves it as it
// was.
void MenyEdit::ulozit()
{
    const bool isFirmCurrency = record.stored(f::mena) == context().oschook.menafirmykod;
    RecordEditor::ulozit();
    if (isFirmCurrency && isClosed())
        loadFirmState(context());
}

MenyKurz::MenyKurz(const Opening& opening) : Editace(opening), m_rate(t::kurzy)
{
    setWindowTitle("Kurs měny");
    setHelpId(MenyEdit::topic);
    // Set before anything else can close the form, so that leaving without a save returns an empty
    // key, which the caller takes as no change.
    setNavratovykod(QString());
    load();
    const Binder ui(*this, m_rate);
    setBody(fields({
        {"Měna", ui.say(f::mena)},
        {"Datum", ui.date(f::datum).tip("Datum kursu")},
        {"Jednotky", ui.number(f::jednotka_kurzu).picture("@Z 999 999")},
        {"Kurs", ui.number(f::kurz).picture("@Z 999 999.9999")},
    }));
}

QString MenyKurz::keyOf(const Record& rate)
{
    return rate[f::mena].leftJustified(codeWidth) + rate[f::datum].toString(keyDate);
}

void MenyKurz::load()
{
    const QString key = param2().as<QString>();
    const QString mena = key.left(codeWidth).trimmed();
    // A new rate starts with the units of the rate added last by `rowid`, not of the one with the
    // latest date. If that was quoted for 100 units, 100 is offered again.
    if (param1() == u"N") {
        m_rate.set(f::mena, mena)
            .set(
                f::jednotka_kurzu,
                db().scalar<qint64>(
                    "SELECT jednotka FROM kurzy WHERE mena = ? AND jednotka >= 1 ORDER BY rowid DESC", mena));
    } else if (const std::optional<Record> stored =
                   db().find(t::kurzy, "mena = ? AND datum = ?", mena,
                             QDate::fromString(key.mid(codeWidth), keyDate))) {
        m_rate = *stored;
    } else {
        // Another workstation has deleted it; the list shows that.
        workspace().aktualizujPrehledy();
        zavrit();
    }
}

// The first missing value is refused at its own field and the rest are not tested. Units and rate
// must both be above zero.
bool MenyKurz::check()
{
    const auto require = [this](bool given, const AnyField& field, const QString& text) {
        return given || refuse(field, missingValue(text));
    };
    return require(!m_rate[f::mena].isEmpty(), f::mena, "Není zadána měna.")
           && require(m_rate[f::datum].isValid(), f::datum, "Není zadán datum kursu.")
           && require(m_rate[f::jednotka_kurzu] > 0, f::jednotka_kurzu, "Není zadána jednotka kursu.")
           && require(m_rate[f::kurz] > 0, f::kurz, "Není zadán kurs.");
}

void MenyKurz::ulozit()
{
    if (!check())
        return;
    // The save works on a copy, so a failed attempt leaves `m_rate` as the user entered it and the
    // form stays open.
    if (ulozittabulky(context(), [copy = m_rate, this]() mutable { db().save(copy); })) {
        workspace().aktualizujPrehledy();
        closeWith(keyOf(m_rate));
    } else {
        focusField(f::datum);
    }
}

} // namespace zepo
