#pragma once

#include "programy/framework/binder.h"
#include "tests/support/bare_window.h"

#include <gtest/gtest.h>

namespace zepo {

/// A form that a test describes in place.
class DescribedForm : public Pform {
public:
    using Description = std::function<void(Pform&)>;

    DescribedForm(const Opening& opening, Kind kind, const Description& describe) : Pform(opening, kind)
    {
        setWindowTitle(opening.name);
        describe(*this);
    }
};

/// Before the window, so that the data outlive the forms that show them.
struct FormData {
    Record record;
    QString word;
    Decimal amount;
    QDate day;
    int number = 0;
    QStringList log;
};

class FormTest : public testing::Test, public FormData, public BareWindow {
protected:
    void add(const QString& name, Pform::Kind kind, const DescribedForm::Description& describe)
    {
        registry.add<DescribedForm>(name, kind, describe);
    }

    /// Opens a modal form over `record` with these lines and "Storno".
    void show(const std::function<std::vector<Items>(Binder&)>& lines)
    {
        add("editor", Pform::Kind::Modal, [this, lines](Pform& form) {
            Binder ui(form, record);
            form.setContent(column({fields(lines(ui)), stornoButton(form)}));
        });
        user.call("editor");
    }

    /// A pick list that notes its arguments and returns the value when "Vybrat" is pressed.
    void addPickList(const QString& name, const Value& answer)
    {
        add(name, Pform::Kind::Agenda, [this, answer](Pform& form) {
            for (std::size_t i = 0; i < form.arguments().size(); ++i)
                log << (form.arguments()[i].isText() ? form.arguments()[i].as<QString>() : "number");
            form.setContent(Binder(form).button("Vybrat", [&form, answer] { form.closeWith(answer); }));
        });
    }
};

} // namespace zepo
