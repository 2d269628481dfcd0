// The stored database file is checked before the page writes to it. A file
// that fails SQLite's own check is never written over blindly: its raw pages
// are kept aside first, then what the till still owes the backend (its queued
// changes) and refusals nobody has seen yet are carried into the inbox of a
// fresh file, so staff see exactly which sales must be entered again.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/data/yerel/bellek_vfs.h"
#include "app/data/yerel/veritabani.h"
#include "app/data/yerel/yukleme.h"

namespace tabvela::data {

// The inbox code and text of a change rescued from a damaged file: it never
// reached the backend and cannot be sent as it stands.
inline constexpr const char* BOZUK_DOSYA_KODU = "XX001";
inline constexpr const char* BOZUK_DOSYA_METNI =
    "Cihazdaki veritabanı dosyası bozuk bulundu; bu değişiklik sunucuya gönderilemedi. Kaydı yeniden girin.";

struct DosyaDenetimi {
  bool saglam = true;
  std::string neden;             // SQLite's first complaint when damaged
  std::vector<RedKaydi> kurtarilan;  // queued changes, then earlier refusals
};

// Checks file `yol` of `vfs` read-only (`PRAGMA quick_check`). A missing or
// empty file is sound. When damaged, reads whatever of the upload queue and
// of the inbox is still readable (row by row; a row past the damage is lost,
// the ones before it are not).
DosyaDenetimi dosyayiDenetle(const std::string& yol, const char* vfs);

// Opens the page's database on the in-memory VFS holding the stored file.
// Sound: opened as it is. Damaged: `yedekle` keeps the raw pages elsewhere
// and answers; only on success is the VFS reset onto `yeniDepo()` and a fresh
// file opened, with the rescued rows in its inbox. A failed backup leaves the
// file untouched and answers nullptr (the page then runs online only).
// `bitti` is called once.
void yerelDosyayiAc(const std::function<void(std::function<void(bool)>)>& yedekle,
                    std::function<std::unique_ptr<SayfaDeposu>()> yeniDepo,
                    std::function<void(std::unique_ptr<Veritabani>, std::string hata)> bitti,
                    const std::string& yol = "tabvela.db");

}  // namespace tabvela::data
