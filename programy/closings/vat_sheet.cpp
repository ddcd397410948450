/*
 * Lays out the lines of the VAT return in two forms: vatSheet builds a grid of widgets, and
 * printedVatSheet builds records for paper. Both resolve a slot of a line to an amount, a
 * coefficient or a title. The screen gets its controls from the caller's functions, while paper
 * gets formatted values from radky and firma.
 */
#include "programy/closings/vat_sheet.h"

#include "platform/picture.h"
#include "programy/framework/layout.h"
#include "programy/framework/theme.h"
#include "schema/fields.h"

#include <QGridLayout>
#include <QLabel>

namespace zepo {
namespace {

enum SheetColumn { CaptionColumn, RateColumn, NumberColumn, FirstCellColumn };

QLabel& mutedLabel(const QString& text)
{
    QLabel& result = label(text);
    result.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setLook(&result, Look::Muted);
    return result;
}

QLabel& captionOf(const VatLine& line)
{
    QLabel& caption =
        line.kind == VatLine::Kind::Section ? heading(line.caption) : label(line.caption.trimmed());
    caption.setWordWrap(true);
    if (line.kind == VatLine::Kind::Group)
        setLook(&caption, Look::Muted);
    return caption;
}

// An empty title gives null; vatSheet then leaves that place in the grid free, and the later cells
// keep their columns.
QWidget* widgetOf(const VatLine::Slot& slot, const VatSheetControls& controls)
{
    if (const auto* cell = std::get_if<VatCell>(&slot))
        return &controls.amount(*cell);
    if (const auto* coefficient = std::get_if<Field<Decimal>>(&slot))
        return &controls.coefficient(*coefficient);
    const auto* title = std::get_if<QString>(&slot);
    return title && !title->isEmpty() ? &mutedLabel(*title) : nullptr;
}

QString textOf(const VatLine::Slot& slot, const VatRows& radky, const Record& firma)
{
    if (const auto* cell = std::get_if<VatCell>(&slot))
        return formatPicture(radky[*cell], QString(vatAmountPicture));
    if (const auto* coefficient = std::get_if<Field<Decimal>>(&slot))
        return formatPicture(firma[*coefficient], QString(vatCoefficientPicture));
    const auto* title = std::get_if<QString>(&slot);
    return title ? *title : QString();
}

Record printedLine(const VatLine& line, const VatRows& radky, const Record& firma)
{
    constexpr std::array columns{Field<QString>("pole1"), Field<QString>("pole2"), Field<QString>("pole3")};
    Record printed;
    // The letter is picked by the position of the kind in its enum, so another order there would
    // change the printed druh.
    printed.put(f::druh, QChar(u"SGR"[int(line.kind)]))
        .put(f::popis, line.caption.trimmed())
        .put(Field<QString>("sazba"), line.rate)
        .put(Field<QString>("oznaceni"), line.number);
    // Cells are pushed to the right: two of them fill pole2 and pole3. The subtraction is
    // unsigned, so a line may have three cells at most.
    const std::size_t unused = columns.size() - line.cells.size();
    for (std::size_t at = 0; at < columns.size(); ++at)
        printed.putValue(columns[at], at < unused ? Value() : textOf(line.cells[at - unused], radky, firma));
    return printed;
}

} // namespace

QWidget& vatSheet(const VatLines& lines, const VatSheetControls& controls)
{
    // The grid sits in a new widget without a parent, which the caller receives and has to place.
    auto* grid = new QGridLayout(new QWidget);
    grid->setContentsMargins({});
    grid->setVerticalSpacing(3);
    grid->setHorizontalSpacing(8);
    grid->setColumnStretch(CaptionColumn, 1);
    for (int at = 0; at < std::ssize(lines); ++at) {
        const VatLine& line = lines[at];
        const bool headsPair = at + 1 < std::ssize(lines) && lines[at + 1].kind == VatLine::Kind::Row
                               && lines[at + 1].caption.isEmpty();
        if (!line.caption.isEmpty())
            grid->addWidget(&captionOf(line), at, CaptionColumn, headsPair ? 2 : 1, 1);
        if (!line.rate.isEmpty())
            grid->addWidget(&mutedLabel(line.rate), at, RateColumn);
        // A section with no number of its own shows "ř." above the numbers if the next line has
        // one. Such a section must have a line after it.
        if (!line.number.isEmpty())
            grid->addWidget(&label(line.number), at, NumberColumn, Qt::AlignRight);
        else if (line.kind == VatLine::Kind::Section && !lines.at(at + 1).number.isEmpty())
            grid->addWidget(&mutedLabel("ř."), at, NumberColumn);
        for (int cell = 0; cell < std::ssize(line.cells); ++cell) {
            if (QWidget* widget = widgetOf(line.cells[cell], controls))
                grid->addWidget(widget, at, FirstCellColumn + cell, Qt::AlignRight);
        }
    }
    return *grid->parentWidget();
}

Records printedVatSheet(const VatLayout& layout, const VatRows& radky, const Record& firma)
{
    Records printed;
    // The count runs on through the pages and into the result, so a section number does not
    // repeat. Lines ahead of the first section get 0.
    qint64 section = 0;
    const auto print = [&](const VatLines& lines) {
        for (const VatLine& line : lines) {
            if (line.kind == VatLine::Kind::Section)
                ++section;
            printed.push_back(printedLine(line, radky, firma).put(Field<qint64>("oddil"), section));
        }
    };
    for (const VatPage& page : layout.pages)
        print(page.lines);
    print(layout.result);
    return printed;
}

} // namespace zepo
