#pragma once

#include "programy/framework/pform.h"

class QLabel;

namespace zepo {

struct Items;

/// The message box. Its result is the value of the pressed button, 0 after Esc. Use `messagebox()` to show
/// one.
class Msgbox : public Pform {
public:
    Msgbox(Workspace& workspace, Message message);

    /// As it is shown, with its texts cut to length.
    const Message& message() const { return m_message; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Items makeButtons();
    QWidget* makeFooter() const;
    QWidget& makeExpander(QWidget& details);

    Message m_message;
};

} // namespace zepo
