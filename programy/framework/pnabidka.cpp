/*
 * Ties a text box to a code list: the text shown, the completion of a typed beginning and the
 * choice from the list go through the lookup. A filter set by modul() is applied anew at each
 * completion and pick, so it follows the form's state; display and format use the lookup without
 * it.
 */
#include "programy/framework/pnabidka.h"

namespace zepo {

Pnabidka::Pnabidka(Pform& form, Binding binding, Lookup lookup)
    : TextOptions(form, std::move(binding)), m_lookup(std::move(lookup))
{
    setFormat(m_lookup.format(form.context()));
    addButton("nabidka", "Výběr z číselníku (F6)", [this] { pick(); });
}

Pnabidka& Pnabidka::musibyt()
{
    m_musibyt = true;
    return *this;
}

Pnabidka& Pnabidka::modul(std::function<Value()> filter)
{
    m_modul = std::move(filter);
    return *this;
}

QString Pnabidka::textFor(const Value& value) const
{
    if (!m_lookup.stored)
        return TextBox::textFor(value);
    // A value that has no entry in the list is shown as an empty text.
    const std::optional<Record> entry = m_lookup.find(form().db(), value);
    return entry ? TextBox::textFor(entry->value(m_lookup.pole)) : QString();
}

Value Pnabidka::completed(const Value& typed)
{
    // Names may repeat, so an untouched name must not be looked up anew.
    if (m_lookup.stored && !isTouched() && !typed.isEmpty())
        return binding().get();
    // Without open entries the requirement is waived, except for a `stored` lookup, where they are
    // not even asked for.
    const bool required = m_musibyt && (m_lookup.stored || m_lookup.hasOpenEntries(form().db()));
    return lookup().complete(form().workspace(), typed, required);
}

void Pnabidka::pick()
{
    if (const Value chosen = lookup().pick(form().workspace(), typedValue().value_or(Value()));
        !chosen.isEmpty())
        choose(chosen);
}

} // namespace zepo
