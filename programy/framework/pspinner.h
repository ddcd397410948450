#pragma once

#include "programy/framework/bound_control.h"
#include "programy/framework/options.h"

#include <QSpinBox>

namespace zepo {

/// A whole number within limits, typed or stepped with the arrows.
class Spinner : public QSpinBox, public BoundControl {
public:
    Spinner(Pform& form, Binding binding, int lowest, int highest);

    bool leave() override;

protected:
    void display(const Value& value) override;
};

class Pspinner : public Options<Pspinner, Spinner> {
public:
    using Options::Options;

    /// The lowest value stands for no number of its own, and is shown as `text`.
    Pspinner& lowestMeans(const QString& text)
    {
        return with([&] { setSpecialValueText(text); });
    }
};

} // namespace zepo
