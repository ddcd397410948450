#pragma once

#include "platform/field.h"

namespace zepo {

/// What a form asks of the widgets that show or take its data. A widget takes part by also deriving from
/// this.
class Control {
public:
    virtual ~Control() = default;

    /// Shows the data again. What the user is typing and has not yet handed over stays.
    virtual void refresh() {}

    /// The user has come to the control.
    virtual void enter() {}

    /// The user is moving on: hand over what was typed, complete it and run its rules. False keeps the focus
    /// here. It is never called from inside a focus event, so it may ask questions and open pick lists.
    virtual bool leave() { return true; }

    /// Whether Pform::focusField() should come here for this field.
    virtual bool shows(const AnyField& /*field*/) const { return false; }
};

} // namespace zepo
