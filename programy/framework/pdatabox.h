#pragma once

#include "programy/framework/text_box.h"

class QLabel;

namespace zepo {

/// A date box. D types today, Ctrl with Up/Down, PgUp/PgDn or Home/End steps by a day, a month or a year,
/// and Space or F6 opens the calendar.
class Pdatabox : public TextOptions<Pdatabox> {
public:
    Pdatabox(Pform& form, Binding binding);

    /// While the document belongs to the closing period its date is locked and marked "U".
    Pdatabox& ultimo(Condition isUltimo);

protected:
    void display(const Value& value) override;
    bool isLocked() const override { return m_isUltimo && m_isUltimo(); }
    void keyPressEvent(QKeyEvent* event) override;

private:
    QDate dateOrToday() const;
    void openCalendar();

    QAction& m_calendarButton;
    QLabel* m_ultimoMark = nullptr;
    Condition m_isUltimo;
};

} // namespace zepo
