#pragma once

#include "core/context.h"
#include "core/document_data.h"
#include "core/document_store.h"
#include "programy/documents/field_set.h"

#include <functional>

namespace zepo {

/// Why an editor was opened. Callers of a form give the letter.
enum class OpenMode : char16_t {
    New = u'N',
    Edit = u'E',
    Copy = u'K',
    FromTemplate = u'S',
    /// An invoice from a delivery note, or the other way round.
    FromDelivery = u'D',
    FromOrderReceived = u'T',
    FromOrderSent = u'O',
    FromStatement = u'I',
};

/// Any other letter means `Edit`.
OpenMode openModeOf(const QString& letter);

/// Where the user has to mend what stopped a save. The reason has been shown already.
struct Refusal {
    /// None leaves the focus where it is.
    std::optional<AnyField> field;
    /// The index of the row; none for a field of the head.
    std::optional<int> row;
};

/// A document being edited: its head and rows in memory, and its rules. It has no widgets, so a
/// form, a test and the sample data all fill it in the same way: `nacti`, `enter`…, `save`.
///
/// An agenda derives from it, combines the rules it needs in the constructor (`followPartner`,
/// `followAmounts`, `keepTotals`…) and writes `prepare` and `check`. Nothing is written before
/// `save`, and a failed save leaves all that was entered in place. Rules hold on to the object, so
/// it is neither copied nor moved; `head` and `rows` keep their addresses, a single row does not.
class Document : public DocumentData {
public:
    using Rule = std::function<void()>;
    using RowRule = std::function<void(Record& row)>;
    using RowTest = std::function<bool(const Record& row)>;

    Document(Context& context, const DocumentKind& kind) : Document(context, kind, kind) {}
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    virtual ~Document();

    Context& context;
    /// What it is stored as, and whose document it is. The two differ in a template.
    const DocumentKind& kind;
    const DocumentKind& agenda;

    Database& db() const { return context.db(); }
    /// 0 until it is saved.
    qint64 key() const { return head[kind.key]; }
    bool isTemplate() const { return kind == kinds::sablony; }
    /// The module letter of its series and posting rules.
    virtual QString modul() const { return agenda.letter; }
    /// The day that decides its year, exchange rate and VAT kinds.
    virtual QDate date() const { return head[kind.date]; }
    /// The side of its VAT: "P" or "K" for sales, "V" or "D" for purchases; empty until chosen.
    virtual QString direction() const;
    virtual Field<qint64> partnerField() const { return agenda.partner.value(); }

    // Opening

    /// Reads the stored document or prepares a new one; `key` names the document or its source.
    void nacti(OpenMode mode, qint64 key = 0);
    OpenMode mode() const { return m_mode; }
    bool isViewOnly() const { return m_viewOnly; }
    /// The stored document as this editor last read or wrote it; nothing for a new one.
    const std::optional<DocumentData>& asRead() const { return m_read; }
    /// The end of the editor's caption, such as "Nový doklad".
    virtual QString activity() const;
    /// Whether the editor stays open for another document after a save.
    bool continuesAfterSave() const;

    // Editing

    /// Sets the field as if the user had typed it.
    template <typename T>
    Document& enter(const Field<T>& field, const std::type_identity_t<T>& value)
    {
        head.set(field, value);
        headChanged(field);
        return *this;
    }
    template <typename T>
    Document& enter(int row, const Field<T>& field, const std::type_identity_t<T>& value)
    {
        rows.at(row).set(field, value);
        rowChanged(row, field);
        return *this;
    }
    /// Run the rules of a field that a control has set.
    void headChanged(const AnyField& field);
    void rowChanged(int row, const AnyField& field);
    /// Brings whatever is derived up to date. Every change through this class ends with it.
    void recompute();
    /// Within a rule: the head as it was before the change.
    const Record& previous() const { return m_previous; }

    bool mayEnter(int row, const AnyField& field);
    bool isRequired(const Record& row, const AnyField& field) const;
    /// Appends a row while the user stands on row `current`, and returns its index.
    virtual int appendRow(int current = -1);
    /// Deleting the only row leaves an empty one.
    void removeRow(int row);
    /// Drops the blank rows and numbers the others, of which at least one remains.
    void vymazprazdneradky();

    // Rules. Those of one field run in the order in which they were added.

    void onChange(const AnyField& headField, Rule rule);
    void onRowChange(const AnyField& rowField, RowRule rule);
    void onRecompute(Rule rule);
    /// A rule's own check at the save, ahead of the agenda's `check`: it may refuse or ask, as `check` does.
    void onSave(Rule rule);
    /// The cell is skipped in rows that fail the test…
    void allowCell(const AnyField& field, RowTest test);
    /// …or emptied when the user comes to it…
    void clearCellUnless(const AnyField& field, RowTest test);
    /// …or both.
    void allowOrClearCell(const AnyField& field, RowTest test);
    /// Left empty, the cell opens its pick list; without a test in every row.
    void requireCell(const AnyField& field, RowTest test = {});

    // Saving

    /// Checks the document and stores it with its effects in one transaction. A write that fails
    /// throws `Error`.
    [[nodiscard]] std::optional<Refusal> save();
    /// Within a rule of the save: whether it works out afresh the exchange differences of the payments that
    /// stand as the books hold them, as it does unless told otherwise, or keeps what the books hold.
    void setHeldDifferences(HeldDifferences differences) { m_heldDifferences = differences; }
    /// Within `check`: stops the save at this field unless `passed`. The user has been told why.
    void require(bool passed, const AnyField& headField) const;
    void require(bool passed, const Record& row, const AnyField& rowField) const;
    /// Within `check`: shows an error, which stops the save, or a question, which stops it unless
    /// the answer is Ano.
    void object(const Message& message, const std::optional<AnyField>& headField = {}) const;
    void object(const Message& message, const Record& row, const AnyField& rowField) const;

protected:
    Document(Context& context, const DocumentKind& kind, const DocumentKind& agenda);

    /// Fills the empty head and rows of a new document, in any mode but `Edit`.
    virtual void prepare(OpenMode mode, qint64 key) = 0;
    /// Whether the stored document may be changed: by default when it belongs to the open period
    /// and the program did not make it.
    virtual bool mayChange() const;
    /// Everything that may refuse the save or ask about it, in its order; see document_checks.h.
    virtual void check() = 0;
    /// Sets what a checked document still lacks. It asks nothing.
    virtual void complete() {}
    /// Further writes in the transaction of the save. `head` is still as it was edited.
    virtual void stored(const DocumentData& /*written*/) {}

    // For `prepare`

    /// Today, or 31.12. in the closing period.
    QDate newDate() const;
    /// A stored document; an empty one when it is gone.
    DocumentData source(const DocumentKind& from, qint64 key) const;
    /// The head created last, in any year; an empty one when there is none.
    Record newestHead() const;
    void copyRows(const Records& from, const Fields& fields);

private:
    template <typename Function>
    using ByField = std::vector<std::pair<AnyField, Function>>;

    int indexOf(const Record& row) const { return int(&row - rows.data()); }
    void ensureRow();
    /// Asks before a save would undo what somebody else has saved or deleted since the document was read.
    bool mayOverwrite() const;
    void store();

    OpenMode m_mode = OpenMode::New;
    bool m_viewOnly = false;
    HeldDifferences m_heldDifferences = HeldDifferences::WorkedOut;
    Record m_previous;
    /// The stored document as this editor last read or wrote it.
    std::optional<DocumentData> m_read;
    ByField<Rule> m_headRules;
    ByField<RowRule> m_rowRules;
    ByField<std::function<bool(Record&)>> m_entryRules;
    ByField<RowTest> m_requiredCells;
    std::vector<Rule> m_derivations;
    std::vector<Rule> m_saveChecks;
};

/// The `id` of the row that rounds the total, which keeps it last.
inline constexpr qint64 roundingRowId = 99'999'999;

bool isBlankRow(const Record& row);

/// A row's description: `text`, or `popis` in the tables that call it so.
Field<QString> textField(const Record& row);

} // namespace zepo
