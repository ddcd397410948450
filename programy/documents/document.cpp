/*
 * Carries a document through its editing: opens or prepares it, applies the registered rules to
 * each change, and checks and stores it. A changed field first runs its own rules, then
 * `recompute` runs all derivations and takes the head as the new `previous()`. A save recomputes,
 * checks, asks about overwriting, tidies the rows and writes in one transaction, after which the
 * stored form becomes the one being edited. Rules run in the order they were added, and a rule
 * must not add another while they run, because the loops walk the vectors that it would extend.
 */
#include "programy/documents/document.h"

#include "core/currency.h"
#include "core/document_store.h"
#include "core/message.h"
#include "core/outside_changes.h"
#include "core/year_closing.h"
#include "programy/documents/document_checks.h"

#include <algorithm>

namespace zepo {

OpenMode openModeOf(const QString& letter)
{
    // The length is tested because an empty string, or a run such as "KS", would also count as
    // contained. "E" is not in the list and reaches `Edit` through the fallback.
    const bool known = letter.size() == 1 && QStringView(u"NKSDTOI").contains(letter);
    return known ? OpenMode(letter[0].unicode()) : OpenMode::Edit;
}

bool isBlankRow(const Record& row)
{
    // The link to the head and the row number are ignored. A value in any other column, even one
    // filled in by a rule, keeps the row.
    return std::ranges::all_of(row.table()->columns(), [&](const Column& column) {
        return column.field == f::spojeni || column.field == f::id || row.value(column.field).isEmpty();
    });
}

Field<QString> textField(const Record& row)
{
    return row.has(f::text) ? f::text : f::popis;
}

Document::Document(Context& context, const DocumentKind& kind, const DocumentKind& agenda)
    : DocumentData{Record(*kind.head), {}}, context(context), kind(kind), agenda(agenda), m_previous(head)
{
    // A rate typed with its unit left empty is quoted for the units of the rate list, and the box shows them.
    if (kind.head->has(f::kurzcz)) {
        // `this->context` is the member; the bare name would mean the constructor's parameter,
        // which the lambda does not capture. `date()` is called when the rule runs, so an agenda's
        // override applies.
        for (const AnyField& field : Fields{f::kurz, f::kurzcz})
            onChange(field, [this] { completeRateUnit(this->context, head, date()); });
    }
}

Document::~Document() = default;

QString Document::direction() const
{
    // A template keeps its side in `p_v`, whatever field the agenda itself uses. An agenda without
    // such a field has a fixed side, told by its partner: a supplier means purchases.
    if (agenda.direction)
        return head[isTemplate() ? f::p_v : *agenda.direction];
    return agenda.partner == f::dodavatel ? "V" : "P";
}

void Document::nacti(OpenMode mode, qint64 key)
{
    m_mode = mode;
    // Assigning through the base replaces head and rows and leaves the registered rules alone.
    DocumentData& data = *this;
    if (mode == OpenMode::Edit) {
        data = source(kind, key);
        // A document that is gone loads as an empty, new head and opens for viewing only. The flag
        // is set before `recompute` below, because derivations may ask for it.
        m_viewOnly = head.isNew() || !mayChange();
        m_read = head.isNew() ? std::nullopt : std::optional(data);
    } else {
        data = {Record(*kind.head), {}};
        m_viewOnly = false;
        m_read.reset();
        // Set ahead of `prepare`, since `newDate` reads this flag.
        if (head.has(f::ultimo))
            head.set(f::ultimo, context.isDoubleEntry() && context.ultimodatum);
        prepare(mode, key);
    }
    ensureRow();
    recompute();
}

bool Document::mayChange() const
{
    const bool inPeriod = !head.has(f::ultimo) || head[f::ultimo] == context.ultimodatum;
    return date().year() == context.obdobirok && inPeriod && !head.orEmpty(f::systemovy);
}

QString Document::activity() const
{
    switch (m_mode) {
    case OpenMode::New:
        return "Nový doklad";
    case OpenMode::Edit:
        return m_viewOnly ? "Prohlížení dokladu" : "Změna dokladu";
    case OpenMode::Copy:
        return "Kopie dokladu";
    case OpenMode::FromTemplate:
        return "Nový doklad podle šablony";
    case OpenMode::FromDelivery:
        // The same mode serves both directions, so the kind being created tells which one it is.
        return kind == kinds::dodaci ? "Nový doklad podle faktury vydané"
                                     : "Nový doklad podle dodacího listu";
    case OpenMode::FromOrderReceived:
        return "Nový doklad podle objednávky";
    case OpenMode::FromOrderSent:
        return "Nový doklad z objednávky";
    case OpenMode::FromStatement:
        return "Nový doklad z bankovního výpisu";
    }
    Q_UNREACHABLE();
}

bool Document::continuesAfterSave() const
{
    if (m_mode == OpenMode::Edit || m_mode == OpenMode::FromStatement)
        return false;
    const bool repeatsSource = m_mode == OpenMode::Copy || m_mode == OpenMode::FromTemplate;
    // Copies and documents from a template need both options switched on, other new documents only
    // the first.
    return context.oschook.dalsinovy && (!repeatsSource || context.oschook.ikopii);
}

QDate Document::newDate() const
{
    return head.orEmpty(f::ultimo) ? lastDayOfYear(context.obdobirok) : context.today();
}

DocumentData Document::source(const DocumentKind& from, qint64 key) const
{
    // The caller recognizes a missing document by `head.isNew()`.
    return loadDocument(db(), from, key).value_or(DocumentData{Record(*from.head), {}});
}

Record Document::newestHead() const
{
    // The condition 1 is always true and only carries the ordering.
    return db().find(*kind.head, "1 ORDER BY " + kind.key.name() + " DESC").value_or(Record(*kind.head));
}

void Document::copyRows(const Records& from, const Fields& fields)
{
    for (const Record& row : from)
        rows.emplace_back(*kind.rows).copy(row, fields);
}

void Document::headChanged(const AnyField& field)
{
    for (const auto& [watched, rule] : m_headRules) {
        if (watched == field)
            rule();
    }
    recompute();
}

void Document::rowChanged(int row, const AnyField& field)
{
    for (const auto& [watched, rule] : m_rowRules) {
        if (watched == field)
            rule(rows.at(row));
    }
    recompute();
}

void Document::recompute()
{
    // One pass in order of registration: a derivation sees the results of those before it, not
    // after it. None may call `recompute` itself, which would recurse.
    for (const Rule& derive : m_derivations)
        derive();
    // Last, so that rules and derivations can still compare with the head before the change.
    m_previous = head;
}

bool Document::mayEnter(int row, const AnyField& field)
{
    // Stops at the first rule that forbids the cell. The rules get a row they can change, as those
    // that clear a cell do so here.
    return std::ranges::all_of(
        m_entryRules, [&](const auto& rule) { return rule.first != field || rule.second(rows.at(row)); });
}

bool Document::isRequired(const Record& row, const AnyField& field) const
{
    return std::ranges::any_of(m_requiredCells, [&](const auto& rule) {
        // An empty test means that the cell is required in every row; calling it would throw.
        return rule.first == field && (!rule.second || rule.second(row));
    });
}

int Document::appendRow(int /*current*/)
{
    return indexOf(rows.emplace_back(*kind.rows));
}

void Document::removeRow(int row)
{
    // The index must be that of an existing row; it is not checked here.
    rows.erase(rows.begin() + row);
    ensureRow();
    recompute();
}

void Document::ensureRow()
{
    if (kind.rows && rows.empty())
        rows.emplace_back(*kind.rows);
}

void Document::vymazprazdneradky()
{
    if (!kind.rows)
        return;
    // Blank rows go first so that the numbering has no gaps: a filled, a blank, a filled and the
    // rounding row end up with 1, 2 and 99999999.
    std::erase_if(rows, isBlankRow);
    qint64 count = 0;
    for (Record& row : rows) {
        if (row[f::id] != roundingRowId)
            row.set(f::id, ++count);
    }
    // The count is also 0 when only the rounding row is left. The new row goes in front of it, so
    // that rounding stays last.
    if (count == 0)
        rows.emplace(rows.begin(), *kind.rows)->set(f::id, 1);
}

void Document::onChange(const AnyField& headField, Rule rule)
{
    m_headRules.emplace_back(headField, std::move(rule));
}

void Document::onRowChange(const AnyField& rowField, RowRule rule)
{
    m_rowRules.emplace_back(rowField, std::move(rule));
}

void Document::onRecompute(Rule rule)
{
    m_derivations.push_back(std::move(rule));
}

void Document::onSave(Rule rule)
{
    m_saveChecks.push_back(std::move(rule));
}

void Document::allowCell(const AnyField& field, RowTest test)
{
    m_entryRules.emplace_back(field, std::move(test));
}

void Document::clearCellUnless(const AnyField& field, RowTest test)
{
    m_entryRules.emplace_back(field, [this, field, test = std::move(test)](Record& row) {
        if (!test(row) && !row.value(field).isEmpty()) {
            row.setValue(field, Value());
            // The totals must follow the emptied cell. The rule then returns true, so the user can
            // still enter it.
            recompute();
        }
        return true;
    });
}

void Document::allowOrClearCell(const AnyField& field, RowTest test)
{
    // Clearing has to be added first. `mayEnter` stops at the first refusal, so the other way
    // round the cell would be skipped with its old value still in it.
    clearCellUnless(field, test);
    allowCell(field, std::move(test));
}

void Document::requireCell(const AnyField& field, RowTest test)
{
    m_requiredCells.emplace_back(field, std::move(test));
}

std::optional<Refusal> Document::save()
{
    // A refusal without a field: nothing was stored and the focus stays.
    if (m_viewOnly)
        return Refusal();
    recompute();
    try {
        // Ahead of the agenda's questions, which a missing rate would only make the user answer twice.
        checkRates(*this);
        for (const Rule& checkRule : m_saveChecks)
            checkRule();
        check();
    } catch (const Refusal& refusal) {
        // The checks may have changed fields before one of them refused, so the derived amounts
        // are brought up to date for further editing.
        recompute();
        return refusal;
    }
    if (!mayOverwrite())
        return Refusal();
    // The checks may have emptied amounts, and with them whole rows.
    recompute();
    vymazprazdneradky();
    // Runs on the final, numbered rows. No `recompute` follows before the store, so an override
    // that changes amounts has to keep them consistent itself.
    complete();
    store();
    return std::nullopt;
}

bool Document::mayOverwrite() const
{
    // A document never stored has nothing to overwrite.
    if (!m_read)
        return true;
    const std::optional<DocumentData> now = loadDocument(db(), kind, m_read->head[kind.key]);
    if (!isChangedSince(*m_read, now))
        return true;
    // The document as the question names it, and the pronoun that stands for it.
    const QString what = isTemplate() ? "Šablonu" : "Doklad";
    const QString it = isTemplate() ? "ji" : "jej";
    const QString ask = "\nChcete " + what.toLower() + " přesto uložit ?";
    // `now` is empty when the document was deleted meanwhile; a yes then writes it again.
    return context.confirm(
        now ? question(what + " mezitím uložil jiný uživatel", "Uložením přepíšete jeho změny." + ask)
            : question(what + " mezitím vymazal jiný uživatel", "Uložením " + it + " zapíšete znovu." + ask));
}

void Document::store()
{
    const QDate before = m_read ? m_read->head.orEmpty(kind.date) : QDate();
    Transaction transaction(db());
    // The result goes into a separate object, so that an exception here or in `stored` leaves the
    // edited document as it was.
    DocumentData written = storeDocument(context, kind, *this, Logged::Yes, m_heldDifferences);
    stored(written);
    transaction.commit();
    // A closed year whose books this changed: its closing and the next year's opening wait for a new run.
    std::set<int> years;
    // The date before the save counts too, as a document moved to another year changes the books
    // of both. The set keeps a year from being reported twice.
    for (const QDate date : {before, written.head.orEmpty(kind.date)}) {
        if (date.isValid())
            years.insert(date.year());
    }
    for (const int year : years) {
        if (const auto note = outdatedClosing(context, year))
            context.messagebox(*note);
    }
    // Only after the commit does the stored form replace the edited one.
    static_cast<DocumentData&>(*this) = std::move(written);
    m_previous = head;
    // Read back from the database, so that the next `mayOverwrite` compares two loaded documents.
    m_read = loadDocument(db(), kind, key());
}

void Document::require(bool passed, const AnyField& headField) const
{
    // Thrown so that a check can stop from any depth; `save` catches it and returns it.
    if (!passed)
        throw Refusal{headField};
}

void Document::require(bool passed, const Record& row, const AnyField& rowField) const
{
    if (!passed)
        throw Refusal{rowField, indexOf(row)};
}

void Document::object(const Message& message, const std::optional<AnyField>& headField) const
{
    if (!context.confirm(message))
        throw Refusal{headField};
}

void Document::object(const Message& message, const Record& row, const AnyField& rowField) const
{
    require(context.confirm(message), row, rowField);
}

} // namespace zepo
