#pragma once

#include "programy/framework/bound_control.h"
#include "programy/framework/options.h"

#include <QPlainTextEdit>

namespace zepo {

/// A text of several lines, which reaches its field when the box is left. F2 goes to its start.
class EditBox : public QPlainTextEdit, public BoundControl {
public:
    EditBox(Pform& form, Binding binding);

    bool leave() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void display(const Value& value) override;
    void keyPressEvent(QKeyEvent* event) override;

    int m_lines = 4;

private:
    QSize sizeOf(int characters, int lines) const;
};

class Peditbox : public Options<Peditbox, EditBox> {
public:
    using Options::Options;

    /// A fixed height; otherwise the box takes the spare room.
    Peditbox& lines(int count);
    Peditbox& readOnly();
};

} // namespace zepo
