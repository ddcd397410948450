#pragma once

#include "tests/support/user.h"
#include "tools/sample/random.h"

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
    void press();
    void type();
    void click(QWidget& within, bool buttonsOnly);
    QPoint pointIn(const QRect& area);

    User& m_user;
    Workspace& m_workspace;
    Random& m_random;
};

} // namespace zepo
