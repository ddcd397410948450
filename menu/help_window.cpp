/*
 * Shows the help topics in a list beside the text of the chosen one. Whatever picks a topic goes
 * through the current row of the list: select sets it, the list's signal calls showTopic, and that
 * renders and styles the Markdown. Row n of the list stands for m_topics[n], so the two must keep
 * the same order and length. showHelp reuses one window for each main window and brings it to the
 * active form's topic.
 */
#include "menu/help_window.h"

#include "platform/shipped.h"
#include "programy/framework/icons.h"
#include "programy/framework/pform.h"
#include "programy/framework/shell_open.h"
#include "programy/framework/theme.h"
#include "programy/framework/workspace.h"

#include <QAbstractTextDocumentLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>

namespace zepo {
namespace {

void styleBlock(const QTextBlock& block)
{
    QTextCursor cursor(block);
    QTextBlockFormat format = block.blockFormat();
    const int level = format.headingLevel();
    // Blocks in table cells keep their spacing; styleTable sets the padding around them.
    if (!cursor.currentTable()) {
        format.setLineHeight(120, QTextBlockFormat::ProportionalHeight);
        format.setTopMargin(level > 1 ? 16 : 0);
        // Items of a list lie close together, and the text after a list keeps its distance.
        format.setBottomMargin(block.textList() && block.next().textList() ? 3 : 7);
        cursor.setBlockFormat(format);
    }
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    if (level > 0) {
        QTextCharFormat heading;
        heading.setForeground(themeColour(Barva::accent));
        heading.setFontWeight(QFont::Normal);
        // Level 1 goes 2 steps up in size, level 2 goes 1, and deeper levels stay at the size of
        // the text.
        heading.setProperty(QTextFormat::FontSizeAdjustment, std::max(0, 3 - level));
        cursor.mergeCharFormat(heading);
    }
}

void styleTable(QTextTable& table)
{
    QTextTableFormat format = table.format();
    format.setBorderCollapse(true);
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(themeColour(Barva::shpBorderColor));
    format.setCellSpacing(0);
    format.setCellPadding(5);
    format.setBottomMargin(10);
    table.setFormat(format);
}

/// Qt lays Markdown out cramped and takes no style sheet for it.
void styleDocument(QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        styleBlock(block);
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame))
            styleTable(*table);
    }
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_topics(readHelpTopics(shippedPath("help"))),
      m_filter(new QLineEdit),
      m_list(new QListWidget),
      m_text(new QTextBrowser)
{
    setObjectName("napoveda");
    setWindowTitle("ZEPO - nápověda");
    setWindowIcon(icon("zepo"));
    const int character = fontMetrics().averageCharWidth();
    resize(character * 150, fontMetrics().height() * 42);

    m_filter->setPlaceholderText("Hledat v nápovědě");
    m_filter->setAccessibleName(m_filter->placeholderText());
    m_filter->setClearButtonEnabled(true);
    m_list->setAccessibleName("Témata");
    m_list->setIconSize(QSize(1, 1) * iconPixels(16));
    m_list->setFixedWidth(character * 40);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const HelpTopic& topic : m_topics) {
        auto* item = new QListWidgetItem(icon(topic.number == generalHelpId ? "help" : topic.name),
                                         topic.title, m_list);
        item->setSizeHint({0, fontMetrics().height() + 8});
    }
    QFont reading = font();
    reading.setPointSizeF(reading.pointSizeF() + 1);
    m_text->setFont(reading);
    m_text->setAccessibleName("Text nápovědy");
    // The browser must not load links itself: it would look for a document by that name, while
    // follow has to change the row in the list.
    m_text->setOpenLinks(false);
    m_text->document()->setDocumentMargin(18);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_filter, 0, 0);
    grid->addWidget(m_list, 1, 0);
    grid->addWidget(m_text, 0, 1, 2, 1);
    grid->setColumnStretch(1, 1);

    connect(m_filter, &QLineEdit::textChanged, this, &HelpWindow::filterTopics);
    connect(m_text, &QTextBrowser::anchorClicked, this, &HelpWindow::follow);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            showTopic(m_topics[row]);
    });
}

void HelpWindow::showTopicFor(const QString& formName, int helpId, const QString& section)
{
    // If the topic is already the current row, no signal comes and the text stays as it is; the
    // scrolling still takes place.
    if (!m_topics.empty())
        select(topicFor(m_topics, formName, helpId));
    scrollToSection(section);
    m_text->setFocus();
}

void HelpWindow::scrollToSection(const QString& heading)
{
    QTextBlock block = m_text->document()->begin();
    // The heading must match exactly; an empty one matches nothing, so the loop runs out and the
    // beginning is taken.
    while (block.isValid()
           && (heading.isEmpty() || block.blockFormat().headingLevel() == 0 || block.text() != heading))
        block = block.next();
    if (!block.isValid())
        block = m_text->document()->begin();
    // The text is laid out at the width that it will have; the heading comes to the top with the space above
    // it.
    layout()->activate();
    m_text->setTextCursor(QTextCursor(block));
    m_text->verticalScrollBar()->setValue(
        int(m_text->document()->documentLayout()->blockBoundingRect(block).top()
            - block.blockFormat().topMargin()));
}

void HelpWindow::select(const HelpTopic& topic)
{
    // Clearing the filter shows the hidden rows again through filterTopics, so the chosen one can
    // be seen.
    m_filter->clear();
    // The row comes from the address, so `topic` must be an element of m_topics and no copy.
    m_list->setCurrentRow(static_cast<int>(&topic - m_topics.data()));
}

void HelpWindow::showTopic(const HelpTopic& topic)
{
    m_text->setMarkdown(topic.text);
    // setMarkdown builds the content anew, so the styling has to be repeated for each topic.
    styleDocument(*m_text->document());
}

void HelpWindow::follow(const QUrl& link)
{
    // A relative link is matched by its file name alone, so its folder and fragment are ignored,
    // and an unknown name does nothing.
    if (!link.isRelative()) {
        shellexecute(link);
    } else if (const auto found = std::ranges::find(m_topics, link.fileName(), &HelpTopic::file);
               found != m_topics.end()) {
        select(*found);
    }
}

void HelpWindow::filterTopics(const QString& text)
{
    // Rows are hidden and not removed, to keep row and topic numbers equal. The title is searched
    // too, being the first line of the text.
    for (int row = 0; row < m_list->count(); ++row)
        m_list->setRowHidden(row, !m_topics[row].text.contains(text.trimmed(), Qt::CaseInsensitive));
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel))
        close();
    else if (event->matches(QKeySequence::Find))
        m_filter->setFocus();
    else if (m_filter->hasFocus() && event->key() == Qt::Key_Down)
        m_list->setFocus();
    else
        QWidget::keyPressEvent(event);
}

void showHelp(Workspace& workspace)
{
    auto* help = workspace.window()->findChild<HelpWindow*>();
    if (!help)
        help = new HelpWindow(workspace.window());
    const Pform* active = workspace.activeForm();
    // Shown before the scrolling, because a hidden window has not yet passed its size on to the
    // text.
    help->show();
    // With no form the empty name matches no topic, and topicFor falls back to the first one,
    // which readHelpTopics makes a general one where it has any.
    help->showTopicFor(active ? active->name() : QString(), active ? active->helpId() : generalHelpId,
                       active ? active->helpSection() : QString());
    help->raise();
    help->activateWindow();
}

} // namespace zepo
