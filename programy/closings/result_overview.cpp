/*
 * Computes an overview of a firm's result over a period as lines of text with amounts. One writer
 * runs its blocks in a fixed order; each queries the database and appends lines, and the blocks of
 * operations and long-term assets also collect the totals from which the tax base is added up. The
 * current colour stays on the writer until a block changes it, so the order of the blocks matters.
 * States are computed for the day before the period and for its last day, movements for the days
 * between, both ends included.
 */
#include "programy/closings/result_overview.h"

#include "core/analytic_operations.h"
#include "core/stock.h"
#include "core/unpaid.h"

namespace zepo {
namespace {

// The numbers go into the field barva as they are, from Plain as 0 to InternalOperations as 3, so
// the order must not change.
enum Colour { Plain, Funds, CashOperations, InternalOperations };

/// An amount at the start and at the end of the period.
struct States {
    Money start;
    Money end;
};

// A condition that an empty parameter switches off. For "stredisko" it gives " AND (:stredisko =
// '' OR stredisko = :stredisko)", so the code must be both a column of the query and a name bound
// in parameters().
QString matches(const QString& code)
{
    return QString(" AND (:%1 = '' OR %1 = :%1)").arg(code);
}

// For "datum" it gives " datum BETWEEN :od AND :do", which counts both the first and the last day.
// The leading space lets it follow a keyword directly.
QString within(const QString& date)
{
    return ' ' + date + " BETWEEN :od AND :do";
}

QString matchesBoth()
{
    return matches("stredisko") + matches("zakazka");
}

// The place of the category's operation in analyticOperations(). An operation that is not there
// gets the size of that list, so it sorts behind all the known ones.
qsizetype rankOf(const Record& category)
{
    const Records& operations = analyticOperations();
    return std::ranges::find(operations, category[f::operace],
                             [](const Record& each) { return each[f::operace]; })
           - operations.begin();
}

// Keeps references to the context and the selection, so both must outlive it. The finished lines
// and totals gather in the public member overview.
class OverviewWriter {
public:
    OverviewWriter(const Context& context, const ResultSelection& selection)
        : m_context(context), m_selection(selection)
    {}

    void funds()
    {
        // These queries do not filter by stredisko or zakazka, so their sums would not belong to a
        // narrowed selection.
        if (isFiltered())
            return;
        // Receipts add and other entries subtract: 1000 received and 300 paid out give 700. The
        // text ends with an open comparison, which each use completes with its module.
        const QString money =
            "SELECT sum(iif(p_v = 'P', celkemcz, -celkemcz)) FROM denik_m WHERE datum <= :den AND modul = ";
        const States cash = states(money + "'P'");
        const States bank = states(money + "'B'");
        const States transit = states(R"(
            SELECT sum(iif(operace = 'PrůbPříj', zakladcz, -zakladcz))
            FROM denik_r JOIN analytika ON zkratka = analytika JOIN denik_m USING (spojeni)
            WHERE operace IN ('PrůbPříj', 'PrůbVýd') AND datum <= :den)");
        // Set before the first line, since append() copies the current colour into each line.
        m_colour = Funds;
        line("FINANČNÍ JMĚNÍ",
             States{cash.start + bank.start + transit.start, cash.end + bank.end + transit.end});
        line("    Pokladna", cash);
        line("    Běžný účet", bank);
        line("    Průběžné položky", transit);
        separator();
    }

    void operations()
    {
        // The two conditions complement each other, so no entry is counted in both blocks.
        operationsBlock(CashOperations, "PENĚŽNÍ OPERACE (pokladna,banka)", "modul <> 'I'");
        operationsBlock(InternalOperations, "NEPENĚŽNÍ OPERACE (interní doklady)", "modul = 'I'");
        // Without this the blocks that follow would take the colour of the internal operations.
        m_colour = Plain;
    }

    void payables()
    {
        // The date passed for each kind decides both which documents fall into the period and
        // which count as unpaid on a given day.
        payable(kinds::fa_vydane, f::vystaveno, "FAKTURY VYDANÉ");
        payable(kinds::fa_prijate, f::prijato, "FAKTURY PŘIJATÉ");
        payable(kinds::ost_pohledavky, f::splatnost, "OSTATNÍ POHLEDÁVKY");
        payable(kinds::ost_zavazky, f::splatnost, "OSTATNÍ ZÁVAZKY");
    }

    /// The stock is valued at what it cost, as the goods list values it. A sale's movement carries its
    /// selling price, so a plain sum of movements would count the margin as stock and could go below
    /// zero; the issues at cost are therefore what the start and the receipts leave beyond the end.
    void goods()
    {
        const States stock{stockCost(dayBefore()), stockCost(m_selection.period.to)};
        if (stock.start.isZero() && stock.end.isZero())
            return;
        const Money received = total("SELECT sum(cena) FROM zbozi_polozky WHERE" + within("datum")
                                     + " AND typ <> 'T' AND mnozstvi > 0");
        line("ZBOŽÍ", stock);
        line("    Příjem", received);
        // Comes out below zero when goods were issued: a start of 100, receipts of 50 and an end
        // of 120 give -30.
        line("    Výdej", stock.end - stock.start - received);
        separator();
    }

    void smallAssets()
    {
        // WHERE 1 is true for every row and lets the conditions that begin with AND be joined on.
        const QString value =
            "SELECT sum(pocet_kusu * cena_kus) FROM dkp WHERE 1" + matches("stredisko") + " AND";
        // An item counts from the day it was acquired and no longer on the day it was disposed of:
        // one disposed of on 31 March is missing from the state of 31 March.
        line("DROBNÝ MAJETEK", states(value + " porizeno <= :den AND (vyrazeno = '' OR vyrazeno > :den)"));
        line("    Pořízeno", total(value + within("porizeno")));
        line("    Vyřazeno", total(value + within("vyrazeno")));
        separator();
    }

    void longTermAssets()
    {
        // Left open after WHERE; each use below adds its own conditions.
        const QString moved = "SELECT sum(pohyb) FROM im_m JOIN im_r USING (spojeni) WHERE ";
        const QString acquired = moved + "kod IN ('A', 'H') AND";
        // An asset disposed of on the first day is already gone from the start value.
        const QString inUse =
            " zarazeno <> '' AND zarazeno <= :den AND (vyrazeno = '' OR vyrazeno > max(:den, :od))";
        // Kept with the sign of the movements, because keZdaneni() adds it. Movements of -400
        // lower the tax base by 400, and the line printed last turns the sign to show 400.
        overview.odpisy = total(moved + "kod = 'O' AND" + within("datum") + matches("stredisko"));
        line("HMOTNÝ A NEHMOTNÝ MAJETEK", states(moved + "datum <= :den" + matches("stredisko")));
        // For a period from 1 January, :den is 31 December in the start value, yet max() compares
        // with 1 January, so a disposal on that day is left out. In the end value max() yields the
        // last day itself.
        line("    V pořizovacích cenách", states(acquired + inUse));
        line("    Zařazeno (zhodnoceno) za období", total(acquired + within("datum") + matches("stredisko")));
        line("    Odpisy za období", -overview.odpisy);
    }

    ResultOverview overview;

private:
    void operationsBlock(Colour colour, const QString& title, const QString& entries)
    {
        Records categories = m_context.db().rows(
            R"(SELECT popis, operace, typ, sum(iif(p_v = 'P', zakladcz, -zakladcz)) AS zakladcz
               FROM denik_m JOIN denik_r USING (spojeni) JOIN analytika ON zkratka = analytika WHERE )"
                + entries + " AND" + within("datum") + matchesBoth()
                + " GROUP BY zkratka ORDER BY zkratka COLLATE czech",
            parameters());
        // The query has ordered the categories by zkratka. A stable sort keeps that order among
        // the categories of one operation.
        std::ranges::stable_sort(categories, {}, rankOf);

        m_colour = colour;
        append(title);
        separator();
        // Added up, because both blocks of operations contribute. The last two types are only
        // printed and their sums are dropped, so they do not enter the tax base.
        overview.prijmy += categoriesOfType(categories, "PZP", "  PŘÍJMY Z PODNIKÁNÍ");
        overview.vydaje += categoriesOfType(categories, "VNP", "  VÝDAJE NA PODNIKÁNÍ");
        categoriesOfType(categories, "PNZD", "  PŘÍJMY NEZVYŠUJÍCÍ ZÁKLAD DANĚ");
        categoriesOfType(categories, "VNZD", "  VÝDAJE NESNIŽUJÍCÍ ZÁKLAD DANĚ");
    }

    // Takes its own copy of the categories, since it erases from it while the caller needs the
    // full list for the next type. The title line is written even when nothing is left, with a sum
    // of zero.
    Money categoriesOfType(Records categories, const QString& typ, const QString& title)
    {
        std::erase_if(categories,
                      [&](const Record& each) { return each[f::typ] != typ || each[f::zakladcz].isZero(); });
        const Money all = sum(categories, f::zakladcz);
        line(title, all);
        for (const Record& category : categories)
            line("    " + category[f::popis], category[f::zakladcz]);
        separator();
        return all;
    }

    void payable(const DocumentKind& kind, const Field<QDate>& date, const QString& title)
    {
        // A kind without a table of rows has its amount in the head alone; an invoice is summed
        // from its rows, without VAT.
        const bool isInvoice = kind.rows != nullptr;
        const QString amounts = isInvoice ? "sum(zakladcz) FROM " + kind.head->name() + " JOIN "
                                                + kind.rows->name() + " USING (spojeni)"
                                          : "sum(celkemcz) FROM " + kind.head->name();
        line(title, total("SELECT " + amounts + " WHERE" + within(date.name()) + matchesBoth()));
        // The unpaid amounts are not filtered by stredisko or zakazka, so they are shown for the
        // whole firm only.
        if (!isFiltered())
            line(isInvoice ? "    neuhrazené (vč.DPH)" : "    neuhrazené",
                 States{unpaid(kind, date, dayBefore()), unpaid(kind, date, m_selection.period.to)});
        separator();
    }

    Money unpaid(const DocumentKind& kind, const Field<QDate>& date, QDate day) const
    {
        // The dereference relies on the kind being one that findPayable() knows.
        Records heads = unpaidAt(m_context, *findPayable(kind), day);
        // Documents dated after the day by the kind's own date do not belong to the state yet.
        std::erase_if(heads, [&](const Record& head) { return head[date] > day; });
        return sum(heads, f::zustatekcz);
    }

    bool isFiltered() const { return !m_selection.stredisko.isEmpty() || !m_selection.zakazka.isEmpty(); }
    // The day of the start states: 31 December for a period from 1 January.
    QDate dayBefore() const { return m_selection.period.from.addDays(-1); }

    Bindings parameters() const
    {
        return Bindings()
            .set("od", m_selection.period.from)
            .set("do", m_selection.period.to)
            .set("stredisko", m_selection.stredisko)
            .set("zakazka", m_selection.zakazka);
    }

    Money total(const QString& sql) const { return m_context.db().scalar<Money>(sql, parameters()); }

    /// What the goods on hand at the close of `day` cost.
    Money stockCost(QDate day) const
    {
        Money value;
        const Records cards = m_context.db().rows(
            "SELECT zbozi, sum(mnozstvi) AS zasoby FROM zbozi_polozky WHERE datum <= ? GROUP BY zbozi", day);
        // Goods with nothing on hand, or with less than nothing, add no value.
        for (const Record& card : cards) {
            if (card[f::zasoby] > 0)
                value += stockValue(m_context.db(), card[f::zbozi], card[f::zasoby], day);
        }
        return value;
    }

    /// `sql` gives the state at the close of `:den`.
    States states(const QString& sql) const
    {
        // The query also gets the parameters of the period, so it may use :od beside :den, as the
        // states of long-term assets do.
        const auto at = [&](QDate day) {
            return m_context.db().scalar<Money>(sql, parameters().set("den", day));
        };
        return {at(dayBefore()), at(m_selection.period.to)};
    }

    // Starts a line with all three amounts null, so the callers set just those that the line uses
    // and a separator keeps none. Use the returned reference at once, as the next line may move
    // the stored ones.
    Record& append(const QString& text)
    {
        Record& line =
            overview.lines.emplace_back().put(uzaverka::polozka, text).put(uzaverka::barva, m_colour);
        for (const Field<Money>& amount : {uzaverka::pocatek, uzaverka::konec, uzaverka::zaobdobi})
            line.putValue(amount, {});
        return line;
    }

    void line(const QString& text, Money amount) { append(text).set(uzaverka::zaobdobi, amount); }
    void line(const QString& text, States amounts)
    {
        append(text).set(uzaverka::pocatek, amounts.start).set(uzaverka::konec, amounts.end);
    }
    void separator() { append(QString(60, '-')); }

    const Context& m_context;
    const ResultSelection& m_selection;
    Colour m_colour = Plain;
};

} // namespace

ResultOverview resultOverview(const Context& context, const ResultSelection& selection)
{
    // The order of the blocks is the order of the overview. The progress takes its total from the
    // array, so a block added here is counted too.
    constexpr std::array blocks{&OverviewWriter::funds,       &OverviewWriter::operations,
                                &OverviewWriter::payables,    &OverviewWriter::goods,
                                &OverviewWriter::smallAssets, &OverviewWriter::longTermAssets};
    Progress progress(context.dialogue(), "Počítám výsledek hospodaření");
    OverviewWriter writer(context, selection);
    qint64 done = 0;
    for (const auto block : blocks) {
        (writer.*block)();
        progress.advance(++done, std::ssize(blocks));
    }
    // The overview is a member of the writer, so it would be copied without the explicit move.
    return std::move(writer.overview);
}

// The due dates of other receivables and payables count too, so the last day may lie in the
// future.
ClosedPeriod wholeHistory(const Context& context)
{
    const Record span = context.db()
                            .first(R"(
        SELECT min(datum) AS prvni, max(datum) AS posledni FROM (
            SELECT datum FROM denik_m
            UNION ALL SELECT vystaveno FROM fa_vydane_m UNION ALL SELECT prijato FROM fa_prijate_m
            UNION ALL SELECT splatnost FROM ost_pohledavky UNION ALL SELECT splatnost FROM ost_zavazky
            UNION ALL SELECT porizeno FROM dkp UNION ALL SELECT zarazeno FROM im_m)
        WHERE datum <> '')")
                            .value();
    // Over no records min() and max() give null, hence an invalid date, and today stands for both
    // ends.
    const ClosedPeriod period{span[Field<QDate>("prvni")], span[Field<QDate>("posledni")]};
    return period.from.isValid() ? period : ClosedPeriod{context.today(), context.today()};
}

} // namespace zepo
