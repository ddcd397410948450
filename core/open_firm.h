#pragma once

#include "core/konfig.h"
#include "platform/database_error.h"

namespace zepo {

/// Another user or program holds the firm for itself: it backs it up, restores or optimises it. It can be
/// opened once that is done.
class FirmHeld : public DatabaseError {
public:
    explicit FirmHeld(const QString& text) : DatabaseError(text, notExclusive) {}
};

/// Makes the firm the context's open one: `attachFirm`, then `otevrifirmu`.
void openFirm(Context& context, const FirmEntry& firm);

/// Sets `pathfirma` and the bookkeeping mode, takes the firm's lock shared and connects. Nothing is
/// written. When it throws, the firm that was open stays open; `FirmHeld` while another holds it.
void attachFirm(Context& context, const FirmEntry& firm);
void closeFirm(Context& context);

/// Reads the attached firm's record into `oschook`, and logs "LOGIN" when it is another firm than
/// before. Call it again whenever that record has changed.
void otevrifirmu(Context& context);
/// The same without the event. A firm currency that is blank or not listed is put right.
void loadFirmState(Context& context);

/// Makes `year`, by default the current one, the accounting year in use.
void otevriObdobi(Context& context, int year = 0);

} // namespace zepo
