#pragma once

#include "programy/framework/binder.h"

namespace zepo {

/// The base of small questions, in the look of the message box. Its answers are members that the caller
/// reads:
///
///     OpakujLeasing dialog(workspace());
///     if (dialog.ask())
///         repeat(dialog.opakovani, …);
class Dialogy : public Pform {
public:
    /// True after OK.
    bool ask() { return !exec().isEmpty(); }

protected:
    struct Head {
        QString caption = "Dialog";
        QString instruction;
        QString context;
        /// A name from the icon table.
        QString picture = "65535";
    };

    Dialogy(const Opening& opening, Head head);

    void setBody(QWidget& body);
    Pcommand& okButton() const { return m_ok; }
    Pcommand& cancelButton() const { return m_storno; }
    /// Runs on OK. False keeps the dialog open.
    virtual bool check() { return true; }

    Binder ui;

private:
    Head m_head;
    Pcommand& m_ok;
    Pcommand& m_storno;
};

} // namespace zepo
