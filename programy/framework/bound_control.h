#pragma once

#include "programy/framework/binding.h"
#include "programy/framework/command.h"
#include "programy/framework/control.h"

namespace zepo {

class Pform;

/// The part of a control that ties it to its value and runs the rules of a change.
class BoundControl : public Control {
public:
    Pform& form() const { return m_form; }
    const Binding& binding() const { return m_binding; }
    /// The value before the last change, for a rule that needs to know what it was.
    const Value& previous() const { return m_previous; }

    void addChangeRule(Action rule) { m_changeRules.push_back(std::move(rule)); }
    void setEnabledWhen(Condition condition) { m_enabledWhen = std::move(condition); }

    void refresh() final;
    bool shows(const AnyField& field) const override { return m_binding.field() == field; }

protected:
    BoundControl(QWidget& widget, Pform& form, Binding binding);

    virtual void display(const Value& value) = 0;
    /// A reason of the control's own to be disabled.
    virtual bool isLocked() const { return false; }
    /// Stores what the user gave, runs the rules and refreshes the form. False when the value is refused
    /// because a figure of the form would not fit; the value before is then back.
    bool change(const Value& value);
    bool changeIfDifferent(const Value& value);

private:
    QWidget& m_widget;
    Pform& m_form;
    Binding m_binding;
    Value m_previous;
    std::vector<Action> m_changeRules;
    Condition m_enabledWhen;
    bool m_wasLocked = false;
};

} // namespace zepo
