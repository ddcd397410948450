#pragma once

#include "tests/support/user.h"
#include "tools/sample/random.h"

#include <QFileDialog>

namespace zepo {

/// Somebody who presses and clicks whatever there is, and says each step before taking it.
class RandomUser {
public:
    RandomUser(User& user, Workspace& workspace, Random& random)
        : m_user(user), m_workspace(workspace), m_random(random)
    {}

    void step();
    /// Closes pop-ups and the system's dialogs.
    void backOut();

private:
    void chooseFile(QFileDialog& dialog);
    void press();
    void type();
    void click(QWidget& within, bool buttonsOnly);
    QPoint pointIn(const QRect& area);

    User& m_user;
    Workspace& m_workspace;
    Random& m_random;
};

/// A text file of the user's texts and a file of any bytes, in the current folder, for the file dialog
/// to offer among the data.
void writeNonsense(Random& random);

} // namespace zepo
