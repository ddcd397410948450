/*
 * Lets the user pick the document that a payment settles and closes with that choice. The entries
 * of `sources` give both the check boxes and the parts of one union query, tied together by the
 * letter of the document kind: it is the key in `m_listed` and the name of the query parameter
 * that switches the part on. A change of a box or of the unpaid filter goes through `nacti`, and
 * `readRows` binds the current states.
 */
#include "programy/payments/parovani.h"

#include "programy/documents/document_columns.h"
#include "programy/documents/paying.h"
#include "programy/framework/binder.h"
#include "programy/framework/drill_down.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/list_form.h"
#include "programy/framework/workspace.h"

namespace zepo {
namespace {

/// A kind of document that the picker lists, with its check box.
struct Source {
    const DocumentKind& kind;
    const char* name;
    const char* caption;
    const char* tip;
    /// The document's own columns, in the order of `TempUhr`.
    const char* select;
};

// The union matches columns by position, so every `select` must keep the order of the names in
// `tempUhr`. Issued invoices and other receivables show their own number as the symbol, padded to
// eight places; the other kinds show a stored one. Without `:vsechny` a document is listed while
// its remainder differs from zero in at least one currency, so a negative one appears too.
// Instalments without a symbol are left out even with it.
constexpr Source sources[] = {
    {kinds::fa_vydane, "CheckVydane", "Fa.&vydané", "Filtr faktur vydaných", R"(
        SELECT doklad, m.cislo, printf('%8d', m.cislo), m.mena, celkem, celkemcz, zustatek, zustatekcz, firma1,
               a.cis_uctu, a.kod_banky, vystaveno, m.splatnost, 'Y', m.spojeni
        FROM fa_vydane_m m JOIN adresar a ON a.cislo = m.odberatel
        WHERE :Y AND (:vsechny OR zustatek <> 0 OR zustatekcz <> 0))"},
    {kinds::fa_prijate, "CheckPrijate", "&Fa.přijaté", "Filtr faktur přijatých", R"(
        SELECT doklad, cislo, variabilni, mena, celkem, celkemcz, zustatek, zustatekcz, firma1,
               cis_uctu, kod_banky, prijato, splatnost, 'F', spojeni
        FROM fa_prijate_m
        WHERE :F AND (:vsechny OR zustatek <> 0 OR zustatekcz <> 0))"},
    {kinds::ost_pohledavky, "CheckPohledavky", "&Ost.pohledávky", "Filtr ostatních pohledávek", R"(
        SELECT doklad, m.cislo, printf('%8d', m.cislo), m.mena, celkem, celkemcz, zustatek, zustatekcz, a.firma,
               a.cis_uctu, a.kod_banky, '', m.splatnost, 'O', m.spojeni
        FROM ost_pohledavky m JOIN adresar a ON a.cislo = m.odberatel
        WHERE :O AND (:vsechny OR zustatek <> 0 OR zustatekcz <> 0))"},
    {kinds::ost_zavazky, "CheckZavazky", "Ost.&závazky", "Filtr ostatních závazků", R"(
        SELECT doklad, m.cislo, m.variabilni, m.mena, celkem, celkemcz, zustatek, zustatekcz, a.firma,
               a.cis_uctu, a.kod_banky, '', m.splatnost, 'Z', m.spojeni
        FROM ost_zavazky m JOIN adresar a ON a.cislo = m.dodavatel
        WHERE :Z AND (:vsechny OR zustatek <> 0 OR zustatekcz <> 0))"},
    {kinds::leasing, "CheckLeasingy", "&Splátky", "Filtr leasingů", R"(
        SELECT doklad, cislo, r.variabilni, '', sum(r.celkemcz), sum(r.celkemcz), sum(r.zustatekcz),
               sum(r.zustatekcz), firma1, cis_uctu, kod_banky, porizeno, r.splatnost, 'X', spojeni
        FROM leasing_m m JOIN leasing_r r USING (spojeni)
        WHERE :X AND r.variabilni <> '' AND (:vsechny OR r.zustatekcz <> 0)
        GROUP BY spojeni, r.variabilni, r.splatnost)"},
};

View tempUhr()
{
    QStringList selects;
    for (const Source& source : sources)
        selects << source.select;
    // The account is called `ucet` inside, so that `cis_uctu` can name the text built from it:
    // account 123 with code 100 gives `123 / 0100`, and a blank account gives an empty text.
    // `parovano` joins the letter, the series padded to three places and the number padded to
    // eight.
    return {"TempUhr",
            R"(
        WITH d (doklad, cislo, variabilni, mena, celkem, celkemcz, zustatek, zustatekcz, firma,
                ucet, kod_banky, vystaveno, splatnost, typ, spojeni) AS ()"
                + selects.join(" UNION ALL ") + R"()
        SELECT d.*, printf('%s%!-3s%8d', typ, doklad, cislo) AS parovano,
               iif(trim(ucet) = '', '', printf('%s / %04d', trim(ucet), kod_banky)) AS cis_uctu,
               EXISTS (SELECT 1 FROM odkazy o WHERE o.spojeni = d.spojeni AND o.modul = d.typ) AS lodkazy
        FROM d)",
            "variabilni COLLATE czech, splatnost, parovano"};
}

ListDescription openDocuments(const Context& context)
{
    const DocumentColumns c(context, kinds::fa_vydane);
    return {.objectName = "Párování",
            .caption = "Úhrada párováním",
            .helpId = 182,
            .view = tempUhr(),
            .key = f::parovano,
            .columns = {c.doklad().tip("Číselná řada dokladu"), c.cislo(), c.variabilni().sorted(), c.mena(),
                        c.celkem(), c.celkemcz(), c.zustatek(), c.zustatekcz(),
                        col(f::firma_nazev, "Firma", 24).tip("Název firmy ").stretch(),
                        col(f::vystaveno, "Zaúčtováno", 11).tip("Datum zaúčtování dokladu"),
                        c.splatnost().tip("Datum splatnosti dokladu"),
                        col(f::cis_uctu, "Číslo účtu", 22).tip("Číslo bankovního účtu")}};
}

/// Called with "P" or "V" it starts on what such a payment settles. It returns `cparovano`.
class Parovani : public ListForm {
public:
    explicit Parovani(const Opening& opening) : ListForm(opening, openDocuments(opening.workspace.context()))
    {
        setWindowStyle({.characters = {240, 60}});
        // The sides are ticked before the switches are built, because the boxes are made on the
        // elements of `m_listed`, which would otherwise start as false.
        tickSide(arguments()[0].as<QString>());
        addFooter(switches());
        offerOnRow(Command::tcmdvybrat, [this] { tcmdvybrat(); });
        offerOnRow(Command::tcmdedit,
                   [this] { openDocument(workspace(), current()[f::typ], current()[f::spojeni]); });
        offerOnRow(Command::tcmdodkazy, [this] {
            openLinks(workspace(), current()[f::typ], current()[f::spojeni]);
            nactivyber();
        });
    }

private:
    /// Typing searches the current column, and a payment is mostly known by its symbol.
    void started() override
    {
        ListForm::started();
        grid().nastfocus(f::variabilni);
    }

    void tickSide(const QString& ctyp)
    {
        for (const Payable& payable : payables()) {
            // An empty `ctyp` ticks receivables and liabilities alike, `V` liabilities only, and
            // another text, such as `P`, receivables only. Contracts start unticked whatever the
            // argument, so instalments appear once the user ticks their box.
            m_listed[payable.kind.letter] =
                !payable.isContract() && (ctyp.isEmpty() || payable.receivable == (ctyp != u"V"));
        }
    }

    QWidget& switches()
    {
        const Binder ui(*this);
        const Action reload = [this] { nacti(); };
        Poptiongroup& which = ui.options(m_vsechny, {{0, "&Neuhrazené"}, {1, "Vš&echny"}}).horizontal();
        which.named("Optiongroup1").onChange(reload).setAccessibleName("Zobrazené doklady");
        which.option(0).setToolTip("Filtr neuhrazených dokladů");
        which.option(1).setToolTip("Všechny doklady bez ohledu na uhrazeno/neuhrazeno");

        Items items{which, stretch()};
        for (const Source& source : sources) {
            // Indexing the map also creates a missing entry as false, so that every letter in
            // `sources` has a value to bind. `std::map` keeps its elements in place when others
            // are added, so a box can go on using its own.
            items.push_back(ui.check(m_listed[source.kind.letter], source.caption)
                                .named(source.name)
                                .tip(source.tip)
                                .onChange(reload));
        }
        return row(items);
    }

    // The new selection starts at its first row, and the focus returns from the switch to the
    // grid, where typing searches.
    void nacti()
    {
        nactivyber();
        grid().setCurrentRow(0);
        focusOn(grid());
    }

    std::optional<Records> readRows(const ListCondition& condition) override
    {
        Bindings ticked;
        // Each letter becomes a parameter of the same name, such as `:F`; false makes that part of
        // the union yield no rows.
        for (const auto& [letter, listed] : m_listed)
            ticked.set(letter, listed);
        return description().view.read(db(), condition, ticked.set("vsechny", m_vsechny));
    }

    void tcmdvybrat() override
    {
        // Instalments of one contract share the same `parovano`, so the symbol goes along with it
        // to help tell them apart.
        closeWith(PairingChoice{current()[f::parovano], current()[f::variabilni]}.text());
    }

    std::map<QChar, bool> m_listed;
    // The value of the option chosen: 0 for unpaid documents, 1 for all. It is bound as it is,
    // since SQL takes 0 as false.
    qint64 m_vsechny = 0;
};

} // namespace

void registerParovani(FormRegistry& registry)
{
    registry.add<Parovani>("parovani");
}

} // namespace zepo
