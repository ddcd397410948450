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

    void showTopicFor(const QString& formName, int helpId);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void select(const HelpTopic& topic);
    void showTopic(const HelpTopic& topic);
    void follow(const QUrl& link);
    void filterTopics(const QString& text);

    std::vector<HelpTopic> m_topics;
    QLineEdit* m_filter;
    QListWidget* m_list;
    QTextBrowser* m_text;
};

/// Opens the help at the active form's topic.
void showHelp(Workspace& workspace);

} // namespace zepo
