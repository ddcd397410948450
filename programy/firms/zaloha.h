#pragma once

#include "programy/framework/binder.h"

namespace zepo {

/// Backs the open firm up into a folder of the user's choice.
class Zaloha : public Pform {
public:
    explicit Zaloha(const Opening& opening);

protected:
    void started() override;

private:
    void chooseTarget();
    void backUp();

    Binder ui{*this};
    QString m_adresarzalohy;
    bool m_done = false;
    QLabel& m_state;
    Pcommand& m_start;
};

} // namespace zepo
