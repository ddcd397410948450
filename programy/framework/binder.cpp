#include "programy/framework/binder.h"

namespace zepo {

Binding Binder::resolved(Binding binding) const
{
    if (binding.isBound())
        return binding;
    if (!m_record)
        throw std::logic_error("No record to bind " + binding.field()->name().toStdString() + " to");
    return {*m_record, *binding.field()};
}

template <class Widget, class... Extra>
Widget& Binder::make(Binding binding, Extra&&... extra) const
{
    const bool ofOwnRecord = !binding.isBound();
    auto* control = new Widget(m_form, resolved(binding), std::forward<Extra>(extra)...);
    if (ofOwnRecord) {
        control->addChangeRule([rules = m_rules, field = *binding.field()] {
            for (const FieldRule& rule : *rules)
                rule(field);
        });
    }
    return *control;
}

Ptextbox& Binder::text(Binding binding) const
{
    return make<Ptextbox>(std::move(binding));
}

Pdatabox& Binder::date(Binding binding) const
{
    return make<Pdatabox>(std::move(binding));
}

Psaybox& Binder::say(Binding binding) const
{
    return make<Psaybox>(std::move(binding));
}

Pnabidka& Binder::pick(Binding binding, Lookup lookup) const
{
    return make<Pnabidka>(std::move(binding), std::move(lookup));
}

Psaybox& Binder::sayEntry(Binding binding, const Lookup& lookup, const Field<QString>& shown) const
{
    const auto entryText = [&form = m_form, key = resolved(std::move(binding)), lookup, shown] {
        const std::optional<Record> entry = lookup.find(form.db(), key.get());
        return entry ? (*entry)[shown] : QString();
    };
    return say(entryText).named(shown.name());
}

Pcheckbox& Binder::check(Binding binding, const QString& caption) const
{
    return make<Pcheckbox>(std::move(binding), caption);
}

Poptiongroup& Binder::options(Binding binding, Choices choices) const
{
    return make<Poptiongroup>(std::move(binding), std::move(choices));
}

Pcombobox& Binder::combo(Binding binding, Choices choices) const
{
    return make<Pcombobox>(std::move(binding), std::move(choices));
}

Pcombobox& Binder::comboFrom(Binding binding, std::function<Choices()> source) const
{
    return make<Pcombobox>(std::move(binding), std::move(source));
}

Pspinner& Binder::spinner(Binding binding, int lowest, int highest) const
{
    return make<Pspinner>(std::move(binding), lowest, highest);
}

Peditbox& Binder::memo(Binding binding) const
{
    return make<Peditbox>(std::move(binding));
}

Pcommand& Binder::button(const QString& caption, Action action) const
{
    return *new Pcommand(m_form, caption, std::move(action));
}

} // namespace zepo
