#pragma once

#include "programy/framework/options.h"

#include <QPushButton>

namespace zepo {

/// A button. It first has the focused control hand over what was typed, and does nothing if that refuses.
class Pcommand : public Options<Pcommand, QPushButton> {
public:
    /// "&" in the caption marks the access key.
    Pcommand(Pform& form, const QString& caption, Action action);

    /// A name from the icon table. With an empty caption the button is a small square, named by its tip.
    Pcommand& picture(const QString& name);
    /// For a button that abandons the form: what was typed is neither taken nor checked.
    Pcommand& cancels();

    Pform& form() const { return m_form; }
    void setEnabledWhen(Condition condition) { m_form.enableWhen(*this, std::move(condition)); }
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;

private:
    void press();

    Pform& m_form;
    Action m_action;
    bool m_cancels = false;
};

/// "Storno", which does what Esc does.
Pcommand& stornoButton(Pform& form, const QString& caption = "Storno");

} // namespace zepo
