/*
 * Fills the asset agenda of a sample firm in two stages. The first stores the placements and the
 * cards of long-term and small assets. The second runs once there are invoices: it adds two
 * templates, then finds the cards again and stores the papers behind them, such as bills,
 * payments, a loan and, in double-entry books, internal documents. Each paper except the loan's is
 * linked to its card after it is stored, because the link needs the key of the saved document.
 */
#include "core/pairing.h"
#include "programy/assets/asset_movements.h"
#include "programy/assets/head_template.h"
#include "programy/assets/long_term_asset.h"
#include "programy/assets/small_asset.h"
#include "programy/closings/year_end.h"
#include "tools/sample/agendas.h"
#include "tools/sample/payment.h"

namespace zepo {
namespace {

// What a long-term card is made from. `reason` stays empty unless the asset has been disposed of.
struct SampleAsset {
    const char* name;
    const char* group;
    const char* placement;
    /// The acquisition comes first.
    Records movements;
    const char* reason = "";
};

// Goes through the card's own class instead of inserting rows, so the depreciation is computed and
// the card's checks apply.
void addLongTermAsset(Sample& sample, const SampleAsset& asset)
{
    LongTermAsset card(sample.context);
    card.nacti(OpenMode::New);
    // The first movement gives the date of purchase, so `movements` must not be empty. The asset
    // is put into use a week later: bought on 9 February 2026, it is in use from 16 February.
    const QDate acquired = asset.movements.front()[f::datum];
    card.head.set(f::nazev, asset.name)
        .set(f::odp_skup, asset.group)
        .set(f::umisteni, asset.placement)
        .set(f::zpusob, asset.reason)
        .set(f::porizeno, acquired)
        .set(f::zarazeno, acquired.addDays(7));
    card.rows = asset.movements;
    // Both calls return true on refusal. A card whose depreciation fails is not saved, and the
    // exception stops the filling instead of leaving a card out unnoticed.
    if (card.computeDepreciation() || card.save())
        throw Error("The sample asset was refused: " + card.head[f::nazev]);
}

// The cards cover different lives: a building improved later, a van sold on the last day, a saw
// with its depreciation interrupted, and two plain purchases.
void addLongTermAssets(Sample& sample)
{
    using namespace pohyb_im;
    // The names serve as keys: AssetBooks::add() looks up the machining centre, the server and the
    // van by them, so a name changed here must be changed there too.
    const SampleAsset assets[] = {
        {"Hala dílny se skladem řeziva",
         "R5",
         "DIL",
         {assetMovement({2018, 4, 16}, acquisition, 2'450'000),
          assetMovement({2024, 8, 30}, improvement, 380'000).set(f::popis, "Zateplení střechy")}},
        {"Dodávka se skříňovou nástavbou",
         "Z2",
         "GAR",
         {assetMovement({2023, 2, 6}, acquisition, 689'900), assetMovement(sampleEnd, disposal)},
         "Prodej"},
        {"Formátovací pila",
         "R2",
         "DIL",
         {assetMovement({2024, 3, 11}, acquisition, 214'500), assetMovement({2025, 12, 31}, interruption)}},
        {"Obráběcí centrum CNC", "Z2", "DIL", {assetMovement({2026, 2, 9}, acquisition, 1'185'000)}},
        {"Server s diskovým polem", "R1", "KAN", {assetMovement({2026, 4, 20}, acquisition, 96'480.50_d)}},
    };
    for (const SampleAsset& asset : assets)
        addLongTermAsset(sample, asset);
}

void addSmallAssets(Sample& sample)
{
    // Without a last argument `disposed` is an invalid date, which means that the asset is still
    // in use, and the reason is then left empty.
    const auto add = [&](QDate date, const char* name, int pieces, Money price, const char* placement,
                         QDate disposed = {}) {
        // A small asset is a head without rows, hence the empty second part of the document.
        storeDocument(sample.context, kinds::dkp,
                      {sample.head(kinds::dkp, date)
                           .set(f::nazev, name)
                           .set(f::pocet_kusu, pieces)
                           .set(f::cena_kus, price)
                           .set(f::umisteni, placement)
                           .set(f::vyrazeno, disposed)
                           .set(f::zpusob, disposed.isValid() ? "Opotřebení" : ""),
                       {}});
    };
    add({2022, 9, 12}, "Pásová bruska", 1, 7'890, "DIL", {2026, 3, 31});
    add({2024, 1, 22}, "Kancelářská židle", 4, 4'250.50_d, "KAN");
    add({2025, 6, 3}, "Aku šroubovák", 3, 5'490, "DIL");
    add({2026, 2, 17}, "Notebook", 2, 24'990, "KAN");
    add({2026, 5, 5}, "Paletový vozík", 1, 8'350, "GAR");
}

// The papers behind the cards, as a firm has them: the bills and the sale with their payments and, in
// double-entry books, the opening balances, the putting into use and the disposal. The cards post
// nothing themselves, so each of these documents is saved as its own editor saves it, and the card's
// page "Doklady" names it.

class AssetBooks {
public:
    explicit AssetBooks(Sample& sample) : m_sample(sample) {}

    // The order matters. An invoice is stored before its payment, since the payment carries the
    // invoice's pairing key and total, and the loan is drawn before the bill it covers is paid.
    void add()
    {
        const Record machines = m_sample.addPartner("Strojírny Benda s.r.o.", "Průmyslová 1184", "58601",
                                                    "Jihlava", "27182819", "271828109", 100, true);
        const Record computers =
            m_sample.addPartner("Výpočetní technika Mareš s.r.o.", "Masarykovo náměstí 9", "39301",
                                "Pelhřimov", "31415920", "314159209", 2010, true);
        // value() throws when there is no customer, so the partners must have been added before.
        const Record buyer = db().find(t::adresar, "odberatel ORDER BY cislo").value();
        if (m_sample.context.isDoubleEntry())
            addOpeningBalances();

        const Record cnc = card("Obráběcí centrum CNC");
        const DocumentData machine = invoiceOf(kinds::fa_prijate, cnc, machines, "Obráběcí centrum CNC",
                                               "HMAJ", "042", movement(cnc, u'A'));
        putIntoUse(cnc);
        // The loan equals the whole total of the bill, not just the price on the card, and arrives
        // on the day the bill is due.
        borrow(machine.head[f::splatnost], machine.head[f::celkem]);
        pay(kinds::fa_prijate, cnc, machine, "MAJETEK");

        const Record server = card("Server s diskovým polem");
        pay(kinds::fa_prijate, server,
            invoiceOf(kinds::fa_prijate, server, computers, "Server s diskovým polem", "HMAJ", "042",
                      movement(server, u'A')),
            "MAJETEK");
        putIntoUse(server);

        const Record van = card("Dodávka se skříňovou nástavbou");
        pay(kinds::fa_vydane, van,
            invoiceOf(kinds::fa_vydane, van, buyer, "Prodej dodávky se skříňovou nástavbou", "MAJET", "641",
                      320'000),
            "PMAJETEK");
        dispose(van);

        // Only small assets bought since the sample began get a bill; the older ones were paid for
        // before these books start.
        for (const Record& small : db().select(t::dkp, "porizeno >= ? ORDER BY porizeno", sampleStart)) {
            // Tools and trolleys come from the machine works, and what stands in the office from the computer
            // shop.
            const Record& seller = small[f::umisteni] == u"KAN" ? computers : machines;
            pay(kinds::fa_prijate, small,
                invoiceOf(kinds::fa_prijate, small, seller, small[f::nazev], "DROBNY", "501",
                          small[f::cena_kus], small[f::pocet_kusu]),
                "VDROBNY");
        }
    }

private:
    Database& db() const { return m_sample.db(); }

    // Throws when no card has the name, so a misspelt name does not pass unnoticed.
    Record card(const char* name) const { return db().find(t::im_m, "nazev = ?", name).value(); }

    Records movements(const Record& card) const
    {
        // The id settles the order of movements that share a day.
        return db().select(t::im_r, "spojeni = ? ORDER BY datum, id", card[f::spojeni]);
    }

    /// The sum of the card's movements of a kind, up to a day.
    Money movement(const Record& card, QChar kind, QDate until = sampleEnd) const
    {
        Money total = 0;
        for (const Record& row : movements(card)) {
            // The day itself is included. Amounts keep their signs: depreciation, 'O', is stored
            // as negative, which is why dispose() negates it.
            if (row[f::kod] == kind && row[f::datum] <= until)
                total += row[f::pohyb];
        }
        return total;
    }

    /// Buildings are depreciated in the groups 5 and 6, and their cost and wear have accounts of their own.
    static QString costAccount(const Record& card)
    {
        const QString group = card[f::odp_skup];
        // Only the last character counts: "R5" gives 021, "Z2" gives 022, and so does an empty
        // group.
        return group.endsWith(u'5') || group.endsWith(u'6') ? "021" : "022";
    }

    // The number is padded to five digits: "IM" and 3 give "IM 00003". A longer number is kept
    // whole.
    static QString inventoryNumber(const Record& card)
    {
        return card[f::doklad] + u' ' + QString::number(card[f::cislo]).rightJustified(5, u'0');
    }

    // Takes the last digit of the cost account: 021 gives 081 and 022 gives 082.
    static QString wearAccount(const Record& card) { return "08" + costAccount(card).right(1); }

    /// Names the document on the page "Doklady" of a long-term ("M") or small ("K") asset's card.
    void relate(const Record& card, QChar module, const DocumentData& document, const QString& text) const
    {
        // The card's table decides its module letter, while `module` belongs to the document. The
        // document must already be stored, because its `spojeni` is the other end of the link.
        db().insert(Record(t::odkazy)
                        .set(f::modul, card.table() == &t::dkp ? "K" : "M")
                        .set(f::spojeni, card[f::spojeni])
                        .set(f::dmodul, QString(module))
                        .set(f::dspojeni, document.head[f::spojeni])
                        .set(f::popis, text));
    }

    /// The bill of a card's purchase or the invoice of its sale, on the card's own date.
    DocumentData invoiceOf(const DocumentKind& kind, const Record& card, const Record& partner,
                           const QString& text, const QString& rule, const QString& account, Money price,
                           int pieces = 1) const
    {
        const bool sold = kind == kinds::fa_vydane;
        // A sale is dated by the disposal and a purchase by the acquisition, so a card that is
        // sold needs `vyrazeno` filled in.
        const QDate date = sold ? card[f::vyrazeno] : card[f::porizeno];
        Record head = m_sample.invoiceHead(kind, date, partner);
        // A received bill gets a variable symbol made of the date and the card's key, so cards
        // bought on the same day differ: 9 February 2026 and key 4 give 26020904.
        if (sold)
            head.set(f::bank_ucet, "B").set(f::forma_uhr, "P");
        else
            head.set(f::variabilni,
                     date.toString("yyMMdd") + QString::number(card[f::spojeni]).rightJustified(2, u'0'));
        Record row = m_sample.ruleRow(*kind.rows, rule, account);
        // The amount is for all the pieces, while `kusova` below keeps the price of one: two
        // notebooks at 24,990 make 49,980.
        m_sample.setAmounts(row, price * pieces, 21);
        row.set(f::text, text).set(f::mnozstvi, pieces).set(f::kusova, price);
        // The stored document is used from here on, since the link and later the payment read
        // values from its head.
        const DocumentData invoice = m_sample.store(kind, head, {row});
        relate(card, kind.letter, invoice, sold ? "Faktura za prodej" : "Faktura za pořízení");
        return invoice;
    }

    /// Through the bank on the day it is due, unless that is yet to come.
    void pay(const DocumentKind& kind, const Record& card, const DocumentData& invoice,
             const QString& category) const
    {
        const Record& head = invoice.head;
        // Such an invoice stays open, with neither a payment nor a link to one.
        if (head[f::splatnost] > sampleEnd)
            return;
        const bool issued = kind == kinds::fa_vydane;
        // The pairing key ties the payment to its invoice. An issued invoice is quoted by its own
        // document number, a received one by the supplier's variable symbol.
        addPayment(m_sample, {head[f::splatnost], u'B', issued,
                              (issued ? "úhrada VF " : "úhrada PF ") + head[f::firma1], head[f::celkem], 0,
                              head[f::ucet], category, PairingKey::of(kind.letter, head).text(),
                              issued ? documentNumber(head) : head[f::variabilni]});
        // The payment is found again as the one with the highest key, so nothing else may be
        // stored in that table between addPayment() and this query. Double-entry books keep it
        // among the bank documents, the others in the journal.
        const std::optional<Record> payment = m_sample.context.isDoubleEntry()
                                                  ? db().find(t::banka_m, "1 ORDER BY spojeni DESC")
                                                  : db().find(t::denik_m, "1 ORDER BY spojeni DESC");
        relate(card, m_sample.context.isDoubleEntry() ? u'B' : u'D', {payment.value(), {}}, "Úhrada");
    }

    /// The bank lends the price on the day it is due; the loan is repaid monthly over five years, with
    /// the month's interest on what is still owed.
    void borrow(QDate drawn, Money loan) const
    {
        addPayment(m_sample, {drawn, u'B', true, "Čerpání investičního úvěru", loan, 0, "461", "UVER"});
        // Rounded to whole units. A loan of 1,200,000 is repaid by 20,000 a month.
        const Money instalment = (loan / 60).rounded(0);
        Money owed = loan;
        for (QDate day = drawn.addMonths(1); day <= sampleEnd; day = day.addMonths(1)) {
            // Computed before the instalment is taken off. At 5.4 % a year, 1,200,000 costs 5,400
            // in the first month and the remaining 1,180,000 costs 5,310 in the second.
            const Money interest = (owed * 0.054_d / 12).rounded(2);
            addPayment(m_sample,
                       {day, u'B', false, "Splátka investičního úvěru", instalment, 0, "461", "SPLATKA"});
            addPayment(m_sample,
                       {day, u'B', false, "Úroky z investičního úvěru", interest, 0, "562", "VUROKY"});
            // Only the instalment lowers the debt; the interest is a cost of its own, on account
            // 562.
            owed -= instalment;
        }
    }

    /// The books of the year before are not in the program, so the year opens as their closing would
    /// have opened it: the cards bought until then at their cost and wear, against the equity.
    void addOpeningBalances() const
    {
        // The last day of the year before the sample's, so movements within the sample year stay
        // out of the opening.
        const QDate yearEnd = firstDayOfYear(sampleStart.year()).addDays(-1);
        std::map<QString, Money> balances;
        std::vector<Record> cards;
        for (const Record& card : db().select(t::im_m, "porizeno <= ? ORDER BY spojeni", yearEnd)) {
            const Money cost = movement(card, u'A', yearEnd) + movement(card, u'H', yearEnd);
            const Money wear = movement(card, u'O', yearEnd);
            balances[costAccount(card)] += cost;
            balances[wearAccount(card)] += wear;
            // Debit balances are positive and credit ones negative, and the equity takes the
            // opposite of each card, so the sum stays zero. A cost of 500 with wear of -200 gives
            // 022 500, 082 -200 and 428 -300.
            balances["428"] -= cost + wear;
            cards.push_back(card);
        }
        // This part of the equity is shown as capital on 411. The same sum goes back to 428, so
        // the total is still zero.
        const Money capital = 200'000;
        balances["411"] -= capital;
        balances["428"] += capital;

        Database& books = db();
        const QString opening = defaultClosingAccounts(books).opening;
        DocumentData document = yearOpening(sampleStart.year());
        qint64 id = 0;
        // The map is sorted by account, so the rows are numbered from 1 in the order of the
        // accounts.
        for (const auto& [synthetic, balance] : balances)
            openAccount(document, ++id, m_sample.account(synthetic), opening, balance);
        // The assignment matters: the links below need the key from the stored document.
        document = storeDocument(m_sample.context, kinds::interni, document, Logged::No);
        for (const Record& card : cards)
            relate(card, u'I', document, "Počáteční stav");
    }

    void putIntoUse(const Record& card) const
    {
        // Other books have no accounts to move the cost between, so there is neither a document
        // nor a link.
        if (!m_sample.context.isDoubleEntry())
            return;
        // The bill was posted to 042. This moves the same sum to the cost account, so 042 ends at
        // zero for the asset: the server's 96,480.50 goes to 022.
        const DocumentData document =
            m_sample.internalDocument(card[f::zarazeno], "Zařazení do užívání " + inventoryNumber(card),
                                      {{card[f::nazev], costAccount(card), "042", movement(card, u'A')}});
        relate(card, u'I', document, "Zařazení do užívání");
    }

    /// The year's depreciation up to the day, then the wear and the residual value off the cost.
    void dispose(const Record& card) const
    {
        if (!m_sample.context.isDoubleEntry())
            return;
        const QDate day = card[f::vyrazeno];
        // The depreciation up to the day less that up to the end of the year before. With sums of
        // -300 and -200 it is 300 - 200 = 100.
        const Money thisYear =
            -movement(card, u'O', day) + movement(card, u'O', firstDayOfYear(day.year()).addDays(-1));
        // The rows depend on each other. For a cost of 500, wear of 300 including this year's 100,
        // and a residual value of 200, the first row brings 082 to 300, the second clears it
        // against 022, and the third takes the last 200 off 022.
        const DocumentData document = m_sample.internalDocument(
            day, "Vyřazení z majetku " + inventoryNumber(card),
            {{QString("Odpis %1 do vyřazení").arg(day.year()), "551", wearAccount(card), thisYear},
             {"Oprávky vyřazeného majetku", wearAccount(card), costAccount(card), -movement(card, u'O', day)},
             {"Zůstatková cena", "541", costAccount(card), -movement(card, u'V', day)}});
        relate(card, u'I', document, "Vyřazení z majetku");
    }

    Sample& m_sample;
};

// `fill` runs after the blank template is loaded, so its values stand over the defaults. Only
// templates of small assets get additional rules.
void addTemplate(Context& context, const DocumentKind& kind, const std::function<void(Record&)>& fill)
{
    HeadTemplate card(context, kind, kind == kinds::dkp ? addSmallAssetTemplateRules : nullptr);
    card.nacti(OpenMode::New);
    fill(card.head);
    if (card.save())
        throw Error("The sample template was refused: " + card.head[f::menu]);
}

} // namespace

// Needs the cards from addAssets() as well as a customer, and throws when one that it looks up is
// absent.
void addAssetPapers(Sample& sample)
{
    addTemplate(sample.context, kinds::im, [](Record& head) {
        head.set(f::menu, "Počítač")
            .set(f::doklad, "IM")
            .set(f::text, "Počítač se softwarem")
            .set(f::odp_skup, "R1")
            .set(f::text2, "Prodej");
    });
    addTemplate(sample.context, kinds::dkp, [](Record& head) {
        head.set(f::menu, "Kancelářská židle")
            .set(f::doklad, "DM")
            .set(f::text, "Kancelářská židle")
            .set(f::pocet, 1)
            .set(f::cena, 4'250.50_d)
            .set(f::text2, "Opotřebení");
    });

    AssetBooks(sample).add();
}

void addAssets(Sample& sample)
{
    // Cards refer to these codes. "KAN" also decides which supplier a small asset is billed by.
    const std::pair<const char*, const char*> placements[] = {
        {"DIL", "Truhlářská dílna"}, {"GAR", "Garáž"}, {"KAN", "Kancelář"}};
    for (const auto& [code, name] : placements)
        sample.db().insert(Record(t::umisteni).set(f::kod, code).set(f::popis, name));
    addLongTermAssets(sample);
    addSmallAssets(sample);
}

} // namespace zepo
