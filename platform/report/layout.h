#pragma once

#include "platform/field.h"
#include "platform/report/page.h"
#include "platform/report/text_template.h"

#include <QMarginsF>

#include <map>
#include <memory>
#include <optional>

/// A layout as read from its file; docs/printouts.md describes the file. Lengths are in points.
namespace zepo::report {

enum class Align { Start, Centre, End };

/// How texts look. What an object leaves open it takes from the objects around it.
struct TextLook {
    std::optional<QString> face;
    std::optional<double> size;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<QColor> colour;
    std::optional<Align> align;
};

/// The room that an object takes and what is drawn around it.
struct Box {
    std::optional<double> width;
    /// The least height; content that needs more stretches the box.
    std::optional<double> height;
    /// The share of a row's free width.
    std::optional<double> grow;
    QMarginsF padding;
    double above = 0;
    double below = 0;
    Align valign = Align::Start;
    Qt::Edges border;
    Pen pen;
    QColor fill;
    int curvature = 0;
    bool keepTogether = false;
    bool keepWithNext = false;
};

struct Node;
struct Repeat;

struct TextNode {
    TextTemplate text;
    double rotation = 0;
    /// Above 0: that many boxes of one letter each, as on official forms.
    int cells = 0;
};

struct PictureNode {
    enum class Sizing { Clip, KeepShape, Fill };

    /// The column or variable that holds the picture file's content.
    QString source;
    Sizing sizing = Sizing::KeepShape;
};

struct StackNode {
    std::vector<Node> children;
    double gap = 0;
};

struct RowNode {
    std::vector<Node> children;
    double gap = 0;
};

/// Pushes what follows to the foot of the page.
struct FillNode {};
struct PageBreakNode {};

struct Node {
    /// File and line, for error messages.
    QString place;
    std::variant<StackNode, RowNode, TextNode, PictureNode, FillNode, PageBreakNode,
                 std::shared_ptr<const Repeat>>
        content;
    TextLook look;
    Box box;
    /// The object is shown when all of these hold.
    QStringList conditions;
    /// The first of these whose conditions hold stands in for the object.
    std::vector<Node> overrides;
    /// Variables that the object defines for its content.
    std::map<QString, TextTemplate> variables;
    /// Free text for the listener, whose hooks are called for the objects that have some.
    QString userData;
};

struct TableColumn {
    Node heading;
    Node cell;
    std::optional<Node> total;
    /// Of the whole column.
    QStringList conditions;
    bool hideWhenBlank = false;
};

/// A line of a table that holds the columns' totals.
struct TotalLine {
    Node frame;
    Node label;
};

/// Consecutive rows that agree in some columns.
struct Group {
    QStringList by;
    std::optional<Node> head;
    std::optional<TotalLine> totals;
    std::optional<Node> foot;
    bool newPage = false;
};

/// The bands over the rows of one query.
struct Repeat {
    QString query;
    std::optional<Node> head;
    std::vector<Group> groups;
    std::vector<TableColumn> columns;
    Node headingFrame;
    Node detailFrame;
    /// The detail band; in a table it stands below the row's cells.
    std::optional<Node> each;
    /// So many detail bands stand side by side.
    int across = 1;
    double gap = 0;
    /// Every row is a document: it starts a page and numbers its own pages.
    bool documents = false;
    std::optional<TotalLine> totals;
    std::optional<Node> summary;
    /// Stands in for all the bands when there is no row.
    std::optional<Node> empty;
};

/// How a value is written.
struct Format {
    FieldType type = FieldType::Text;
    /// As `formatPicture` reads it; for a logical, the texts of true and false with "|" between them.
    QString picture;
    /// Zeros at the end of the decimals are dropped down to this many places.
    std::optional<int> leastDecimals;
};

struct Layout {
    QSizeF paper;
    QMarginsF margins;
    TextLook look;
    Node pageHeader;
    Node body;
    Node pageFooter;
    /// By name. A format named like a column is that column's default.
    std::map<QString, Format> formats;
};

} // namespace zepo::report
