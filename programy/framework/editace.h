#pragma once

#include "programy/framework/layout.h"
#include "programy/framework/pform.h"

namespace zepo {

class Pcommand;

/// The base of modal editors: a body above "Uložit" and "Storno", opened with a mode letter and a key.
/// An editor works on data in memory, so closing it without saving has nothing to undo.
class Editace : public Pform {
public:
    /// "N" new, "E" change, "K" copy, "S" from a template, and an editor's own letters.
    QString param1() const { return arguments()[0].as<QString>(); }
    /// The key of the record, or of the source of a new one.
    Value param2() const { return arguments()[1]; }

protected:
    explicit Editace(const Opening& opening);

    /// `beside` stands on the buttons' line, at the left.
    void setBody(QWidget& body, const Items& beside = {});
    Pcommand& saveButton() const { return m_save; }
    /// Nothing can be saved, and "Storno" stands out.
    void setViewOnly(bool viewOnly);

    /// "Uložit" was pressed and the focused control has handed over its value.
    virtual void ulozit() = 0;

    /// Shows the message and focuses the field. Always false, so that a check can `return refuse(…)`.
    bool refuse(const AnyField& field, const Message& message);

private:
    Pcommand& m_save;
    Pcommand& m_storno;
};

} // namespace zepo
