#pragma once

#include "menu/main_window.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/layout.h"
#include "programy/framework/theme.h"
#include "tests/support/test_firm.h"
#include "tests/support/user.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>

#include <gmock/gmock.h>

namespace zepo {

/// A form with one text box, "text", that stands in for an agenda or an editor.
class Probe : public Pform {
public:
    Probe(const Opening& opening, Kind kind) : Pform(opening, kind)
    {
        setWindowTitle("Okno " + name());
        auto* box = new QLineEdit;
        box->setObjectName("text");
        setContent(fields({{"Text", box}}));
    }
};

/// The real main window on a test firm, with probes in place of the forms.
class Shell {
public:
    explicit Shell(TestFirm::Mode mode = TestFirm::DoubleEntry) : firm(mode)
    {
        for (const char* name : {"fa_vydane", "dodaci", "denik", "banka", "staty", "sazby_dph", "kalkulacka",
                                 "ucetni_denik", "prikaz", "uzaverka_dph_2004", "uzaverka_dph_2009"})
            registry.add<Probe>(name, Pform::Kind::Agenda);
        registry.add<Probe>("editor", Pform::Kind::Modal);
        for (const char* name : {"OtevriFirmu", "OtevriObdobi", "obdobi", "firma_nova", "konec", "penize",
                                 "zaloha", "ftpaktualizace", "mejlovani"}) {
            registry.addProcedure(name, [this, name](const Opening&) {
                ran.append(name);
                return Value();
            });
        }
        window.showFirm();
    }

    /// Has the active form offer a command that only notes its label in `ran`.
    void offer(Command command, const QString& label, bool enabled = true)
    {
        user.form().offer(command, [this, label] { ran.append(label); }).when([enabled] { return enabled; });
        user.form().refresh();
    }

    template <class Widget = QAbstractButton>
    Widget& find(const QString& name) const
    {
        auto* found = window.findChild<Widget*>(name);
        if (!found)
            throw std::logic_error("The window has no " + name.toStdString());
        return *found;
    }

    /// Whether the button is on screen and enabled.
    bool usable(const QString& id) const { return find(id).isVisible() && find(id).isEnabled(); }

    /// The open pop-up's captions; a greyed one stands in parentheses.
    static QStringList popup()
    {
        QStringList captions;
        if (const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : menu->actions()) {
                const QString caption = action->text().section('\t', 0, 0).remove('&');
                if (!action->isSeparator())
                    captions.append(action->isEnabled() ? caption : '(' + caption + ')');
            }
        }
        return captions;
    }

private:
    struct Theme {
        Theme() { nactithema(1); }
    } m_theme;

public:
    TestFirm firm;
    FormRegistry registry;
    QStringList ran;
    MainWindow window{firm.context, registry};
    User user{window.workspace()};
};

} // namespace zepo
