#pragma once

#include "core/konfig.h"
#include "programy/framework/pform.h"

class QListWidget;

namespace zepo {

/// The firm chooser. It attaches the chosen firm and, when called without an argument, opens it and
/// its year too. Its result tells whether a firm was chosen.
class Firma : public Pform {
public:
    explicit Firma(const Opening& opening);

    /// Esc chooses too.
    void cancel() override;

private:
    void fill();
    void choose();
    void refuse(const FirmEntry& firm);
    void tcmddelete();
    bool mayDelete(const FirmEntry& firm);

    QListWidget* m_list;
    std::vector<FirmEntry> m_firms;
    bool m_showsHidden = false;
    int m_refusals = 0;
};

} // namespace zepo
