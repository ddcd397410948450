#pragma once

#include "programy/framework/pform.h"

namespace zepo {

/// What can be said of any control in one chain: `ui.text(f::kod).upper().tip("Kód střediska")`.
template <class Self, class Base>
class Options : public Base {
public:
    using Base::Base;

    /// Also the status-bar text, unless status() gives another.
    Self& tip(const QString& text)
    {
        return with([&] {
            this->setToolTip(text);
            setStatus(text);
        });
    }
    Self& status(const QString& text)
    {
        return with([&] { setStatus(text); });
    }
    /// By default a control has the name of its field.
    Self& named(const QString& name)
    {
        return with([&] { this->setObjectName(name); });
    }
    Self& enabledWhen(Condition condition)
    {
        return with([&] { static_cast<Self*>(this)->setEnabledWhen(std::move(condition)); });
    }
    Self& visibleWhen(Condition condition)
    {
        return with([&] { static_cast<Self*>(this)->form().showWhen(*this, std::move(condition)); });
    }
    /// Takes the spare width of its line.
    Self& wide()
    {
        return with(
            [&] { this->setSizePolicy(QSizePolicy::Expanding, this->sizePolicy().verticalPolicy()); });
    }
    /// Runs after the user has changed the value and it is in its field.
    Self& onChange(Action rule)
    {
        return with([&] { this->addChangeRule(std::move(rule)); });
    }

protected:
    Self& with(const auto& change)
    {
        change();
        return static_cast<Self&>(*this);
    }

private:
    void setStatus(const QString& text)
    {
        if (this->statusTip() == text)
            return;
        this->setStatusTip(text);
        static_cast<Self*>(this)->form().statusTipChanged(*this);
    }
};

} // namespace zepo
