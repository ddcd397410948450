#pragma once

#include "menu/help_topics.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace zepo {

class Workspace;

/// The list of topics beside the text of one. A window of its own, so that it can be read beside any form.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent);

    /// At the beginning of its section headed `section`, if it has one.
    void showTopicFor(const QString& formName, int helpId, const QString& section = {});

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void select(const HelpTopic& topic);
    void showTopic(const HelpTopic& topic);
    void follow(const QUrl& link);
    void filterTopics(const QString& text);
    void scrollToSection(const QString& heading);

    std::vector<HelpTopic> m_topics;
    QLineEdit* m_filter;
    QListWidget* m_list;
    QTextBrowser* m_text;
};

/// Opens the help at the active form's topic.
void showHelp(Workspace& workspace);

} // namespace zepo
