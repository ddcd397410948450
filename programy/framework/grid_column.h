#pragma once

#include "programy/framework/choice.h"

#include <functional>
#include <memory>
#include <optional>

namespace zepo {

struct Lookup;

using RowTest = std::function<bool(const Record&)>;

/// What a grid reads of a column; GridColumn fills it in.
struct ColumnTraits {
    AnyField field;
    QString caption;
    int width = 0;
    QString tip;
    QString status;
    QString picture;
    bool exists = true;
    bool hidden = false;
    bool stretches = false;
    bool sorted = false;
    bool account = false;
    bool blankZero = false;
    bool readOnly = false;
    bool upper = false;
    bool required = false;
    std::function<QString(const Record&)> text;
    RowTest shaded;
    RowTest counts;
    std::shared_ptr<const Lookup> lookup;
    std::function<Choices(const Record&)> choices;
    std::function<void(int row)> button;
    RowTest hasButton;

    /// The field's type, or Text for a column that works out its text.
    FieldType type() const { return text ? FieldType::Text : field.type(); }
    Value valueOf(const Record& row) const;
    QString textOf(const Record& row) const;
    bool isNumber() const { return type() == FieldType::Integer || type() == FieldType::Decimal; }
    bool isMark() const;
};

/// A column of a grid in one line: `col(f::celkem, "Celkem", 14).tip("Celkem v měně").hidden()`.
///
/// The field's type decides the rest: a logical is a check box, a decimal an amount with two places that is
/// blank when zero and red when negative. "CZK" in a caption becomes the firm's currency symbol.
class GridColumn {
public:
    explicit GridColumn(ColumnTraits traits) : m_traits(std::move(traits)) {}
    const ColumnTraits& traits() const { return m_traits; }

    /// The header's tool tip, the name in the column chooser and the status text; the caption by default.
    GridColumn& tip(const QString& text);
    GridColumn& status(const QString& text);
    /// See formatPicture().
    GridColumn& picture(const QString& picture);
    /// Shown through the firm's picture of account numbers.
    GridColumn& account();
    GridColumn& blankZero(bool blank = true);
    /// Shows this text in place of the field. Such a column cannot be sorted.
    GridColumn& text(std::function<QString(const Record&)> text);
    /// Gives the cell the background of closed entries.
    GridColumn& shadedIf(RowTest test);
    /// A line of sums whose amount is a number of documents shows it without decimals.
    GridColumn& countsIf(RowTest test);

    /// Hidden until the user chooses it.
    GridColumn& hidden(bool hidden = true);
    /// Otherwise the grid does not have the column at all.
    GridColumn& onlyIf(bool exists);
    /// Takes the grid's spare width, and gives way when there is too little.
    GridColumn& stretch();
    /// The rows come ordered by this column. It shows the arrow, and the user may sort the grid.
    GridColumn& sorted();

    /// A fixed list, whose texts are shown in place of the values; also for read-only grids.
    GridColumn& choices(Choices choices);

    // For editable grids

    GridColumn& readOnly(bool readOnly = true);
    GridColumn& upper();
    /// A code from a code list: completed when typed, picked with F6. It brings its picture and letter case.
    GridColumn& pick(Lookup lookup);
    /// A pick cell that opens its list when it is left empty.
    GridColumn& required(bool required = true);
    /// A list that is made when it is needed; the cell shows the value itself. An empty list leaves a text
    /// cell.
    GridColumn& choices(std::function<Choices(const Record&)> choices);
    /// What F6 and the cell's button do. The action changes the row itself.
    GridColumn& button(std::function<void(int row)> action, RowTest shownIf = {});

private:
    ColumnTraits m_traits;
};

using GridColumns = std::vector<GridColumn>;

/// The width is in characters.
GridColumn col(const AnyField& field, const QString& caption, int width);
/// The check box `vyber`. A grid that has it offers the marking commands.
GridColumn markColumn(const QString& tip = "Výběr tisku více dokladů");

} // namespace zepo
