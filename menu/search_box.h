#pragma once

#include <QLineEdit>

namespace zepo {

class Workspace;

/// Takes the text that the active form's grid is searched for.
class SearchBox : public QLineEdit {
public:
    explicit SearchBox(Workspace& workspace);

    /// Takes the focus, with the caret after this text.
    void start(const QString& typed = {});

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void search();

    Workspace& m_workspace;
};

} // namespace zepo
