#pragma once

#include "programy/framework/choice_controls.h"
#include "programy/framework/layout.h"
#include "programy/framework/pcommand.h"
#include "programy/framework/pdatabox.h"
#include "programy/framework/peditbox.h"
#include "programy/framework/pnabidka.h"
#include "programy/framework/pspinner.h"

namespace zepo {

/// Makes a form's controls; by custom it is called `ui`. Give it a field of its record, a variable, or for
/// say() a function:
///
///     ui.text(f::kod).upper()      ui.date(m_keDni)      ui.say([this] { return total(); })
///
/// A control takes its width and picture from its column. Put each into the layout, which then owns it.
class Binder {
public:
    using FieldRule = std::function<void(const AnyField&)>;

    explicit Binder(Pform& form) : m_form(form) {}
    Binder(Pform& form, Record& record) : m_form(form), m_record(&record) {}

    /// Runs after the user has changed any field through this binder's controls, before the control's own
    /// rules.
    void onChange(FieldRule rule) { m_rules->push_back(std::move(rule)); }

    /// For a text or a number.
    Ptextbox& text(Binding binding) const;
    Ptextbox& number(Binding binding) const { return text(std::move(binding)); }
    Pdatabox& date(Binding binding) const;
    Psaybox& say(Binding binding) const;
    Pnabidka& pick(Binding binding, Lookup lookup) const;
    /// Shows a field of the code-list entry that the value names, such as the name of a country.
    Psaybox& sayEntry(Binding binding, const Lookup& lookup, const Field<QString>& shown) const;
    Pcheckbox& check(Binding binding, const QString& caption) const;
    Poptiongroup& options(Binding binding, Choices choices) const;
    Pcombobox& combo(Binding binding, Choices choices) const;
    /// For choices from a table: read on every refresh, and a sole choice is taken and locked.
    Pcombobox& comboFrom(Binding binding, std::function<Choices()> source) const;
    Pspinner& spinner(Binding binding, int lowest, int highest) const;
    Peditbox& memo(Binding binding) const;
    Pcommand& button(const QString& caption, Action action) const;

private:
    Binding resolved(Binding binding) const;
    template <class Widget, class... Extra>
    Widget& make(Binding binding, Extra&&... extra) const;

    Pform& m_form;
    Record* m_record = nullptr;
    /// Shared with the controls, which may outlive the binder.
    std::shared_ptr<std::vector<FieldRule>> m_rules = std::make_shared<std::vector<FieldRule>>();
};

} // namespace zepo
