/*
 * Sorts the `errno` of a failed system call into a `Storage` kind, and words the kind that an
 * `Error` carries as advice to the user. The two steps meet only in the exception: `readFile` and
 * `writeFile` put the kind into it, and the advice is chosen from it later. Neither step keeps any
 * state.
 */
#include "platform/error.h"

#include <cerrno>

namespace zepo {

// Zero, to which `readFile` and `writeFile` reset `errno` beforehand, gives `None`, as does any
// code not listed. `Busy`, `Damaged` and `TemporaryFull` never come from here.
Storage storageOfSystemError(int number)
{
    switch (number) {
    case ENOSPC:
    // A spent quota or a file over its size limit counts as full even where the disk has room.
    case EDQUOT:
    case EFBIG:
        return Storage::Full;
    case EACCES:
    case EPERM:
    case EROFS:
        return Storage::ReadOnly;
    case ENOENT:
    case ENOTDIR:
        return Storage::CannotOpen;
    case EIO:
        return Storage::InputOutput;
    default:
        return Storage::None;
    }
}

QString storageAdvice(const Error& error, const QString& otherwise)
{
    // Without a `default`, the compiler can warn of a new kind that has no advice.
    switch (error.storage()) {
    case Storage::None:
        return otherwise;
    case Storage::Full:
        return "Na disku došlo volné místo, proto se nic nezapsalo. Uvolněte na něm místo, například smažte "
               "staré zálohy nebo nepotřebné soubory, a akci opakujte.";
    case Storage::TemporaryFull:
        return "Místo došlo na disku s dočasnou složkou programu, ne na disku s daty firmy: data ani zálohy "
               "kvůli tomu nemažte. Uvolněte místo na disku s dočasnou složkou, nebo proměnnou TMPDIR určete "
               "jinou, a akci opakujte.";
    case Storage::ReadOnly:
        return "Soubor nebo jeho složka je jen pro čtení, nebo do nich nemáte právo zapisovat. Požádejte "
               "správce počítače nebo sítě o právo zápisu a akci opakujte.";
    case Storage::Busy:
        return "S daty právě pracuje jiný uživatel nebo program, například záloha či optimalizace na jiném "
               "počítači. Počkejte, až práci dokončí, a akci opakujte.";
    case Storage::Damaged:
        return "Soubor s daty firmy je poškozený. Obnovte data ze zálohy (Start › Archivace › Obnova dat). "
               "Nelze-li firmu otevřít, založte firmu se stejným IČO a druhem účetnictví a obnovte zálohu do "
               "ní.";
    case Storage::CannotOpen:
        return "Soubor chybí, nebo je jeho složka nedostupná, například na odpojeném síťovém disku. "
               "Zkontrolujte, že složka s daty je dostupná a že do ní smíte zapisovat, a akci opakujte.";
    case Storage::InputOutput:
        return "Disk nebo spojení se síťovou složkou selhalo. Zkontrolujte disk a připojení k síti a akci "
               "opakujte. Bude-li se chyba opakovat, obnovte data ze zálohy.";
    }
    // Reached only by a value outside the enumerators.
    return otherwise;
}

} // namespace zepo
