#pragma once

#include "programy/framework/bound_control.h"
#include "programy/framework/choice.h"
#include "programy/framework/options.h"

#include <QCheckBox>
#include <QComboBox>

class QButtonGroup;

// Controls that offer fixed answers. A choice reaches the field at once.

namespace zepo {

/// For a logical, or a number that is 0 or 1.
class CheckBox : public QCheckBox, public BoundControl {
public:
    CheckBox(Pform& form, Binding binding, const QString& caption);

protected:
    void display(const Value& value) override { setChecked(!value.isEmpty()); }
};

class Pcheckbox : public Options<Pcheckbox, CheckBox> {
public:
    using Options::Options;
};

class OptionGroup : public QWidget, public BoundControl {
public:
    OptionGroup(Pform& form, Binding binding, Choices choices);

    /// Counted from 0.
    QAbstractButton& option(int index) const;

protected:
    void display(const Value& value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Choices m_choices;
    QButtonGroup* m_buttons;
};

class Poptiongroup : public Options<Poptiongroup, OptionGroup> {
public:
    using Options::Options;

    /// Side by side in place of one under another.
    Poptiongroup& horizontal();
};

class ComboBox : public QComboBox, public BoundControl {
public:
    ComboBox(Pform& form, Binding binding, Choices choices);
    /// Filled anew on every refresh. An empty field takes a sole choice, and the box is then locked.
    ComboBox(Pform& form, Binding binding, std::function<Choices()> source);

protected:
    void display(const Value& value) override;
    bool isLocked() const override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill(Choices choices);

    Choices m_choices;
    std::function<Choices()> m_source;
};

class Pcombobox : public Options<Pcombobox, ComboBox> {
public:
    using Options::Options;

    /// The width on screen; by default that of the longest choice.
    Pcombobox& chars(int characters);
};

} // namespace zepo
