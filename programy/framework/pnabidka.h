#pragma once

#include "programy/framework/lookup.h"
#include "programy/framework/text_box.h"

namespace zepo {

/// A box for an entry of a code list. A beginning is completed when the box is left; anything else, the
/// button and F6 open the pick list. A choice from the list runs the change rules even when it is the same
/// entry.
class Pnabidka : public TextOptions<Pnabidka> {
public:
    Pnabidka(Pform& form, Binding binding, Lookup lookup);

    /// Leaving it empty opens the pick list, as long as the list has an open entry.
    Pnabidka& musibyt();
    /// The pick list's second argument, when it depends on the state of the form.
    Pnabidka& modul(std::function<Value()> filter);

protected:
    QString textFor(const Value& value) const override;
    Value completed(const Value& typed) override;

private:
    Lookup lookup() const { return m_modul ? m_lookup.with(m_modul()) : m_lookup; }
    void pick();

    Lookup m_lookup;
    std::function<Value()> m_modul;
    bool m_musibyt = false;
};

} // namespace zepo
