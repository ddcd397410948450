/*
 * Binds a spin box to a form's value: a new number goes out through changeIfDifferent(), and
 * display() shows the stored one with signals blocked, so it does not come back as a change.
 */
#include "programy/framework/pspinner.h"

namespace zepo {

Spinner::Spinner(Pform& form, Binding binding, int lowest, int highest)
    : BoundControl(*this, form, std::move(binding))
{
    setRange(lowest, highest);
    setAlignment(Qt::AlignRight);
    // Typing 12 reports 12 when the entry ends, not 1 first.
    setKeyboardTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QSpinBox::valueChanged, this, [this](int number) { changeIfDifferent(number); });
}

bool Spinner::leave()
{
    // Text still being typed becomes the value here, before the focus goes.
    interpretText();
    return true;
}

void Spinner::display(const Value& stored)
{
    const QSignalBlocker silence(this);
    if (const int number = int(stored.as<qint64>()); number != value())
        setValue(number);
}

} // namespace zepo
