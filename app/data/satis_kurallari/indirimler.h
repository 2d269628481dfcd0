// Defined discounts: named percentages or amounts that staff apply on the
// bill screen, optionally limited to chosen accounting groups, found by a
// code that can be scanned, typed or printed as a QR code. Their backend
// writes, the code generator and the editor's field rules. The backend holds
// the same rules for every writer: a code is unique per business among live
// discounts (trimmed, in Turkish lower case) and the scope is rewritten as a
// whole in one procedure.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/soz.h"

namespace tabvela::data::satis_kurallari {

// The code alphabet: no 0, 1, I, L, O, which read alike.
inline constexpr std::string_view KOD_ALFABESI = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr int KOD_REDDI = 256 - 256 % 31;  // 248: bytes from here would favour the first letters

// Fills a buffer with cryptographically random bytes.
using RastgeleKaynak = std::function<void(unsigned char*, size_t)>;
// `uzunluk` characters of the alphabet: bytes are drawn 2 × length at a time
// from the source; a byte of 248 or more is thrown away, any other picks the
// character at (byte mod 31); drawing repeats until the length is reached.
std::string rastgeleKod(size_t uzunluk = 10, const RastgeleKaynak& kaynak = {});
// A new discount's code: "IND-" and 10 such characters.
std::string yeniIndirimKodu(const RastgeleKaynak& kaynak = {});

// The editor's fields. `deger` is a whole percent or kuruş.
struct IndirimAlanlari {
  std::string ad;
  std::string tip = "yuzde";  // 'yuzde' or 'tutar'
  int64_t deger = 0;
  bool ozelTutar = false;
  std::optional<std::string> grup;
  std::optional<std::string> kod;
  bool qrIle = false, vergisiz = false, fiseYaz = false, zayiIsaretler = false;
};
// The field errors of a save: the name's ("İndirim adı gerekli.") and the
// value's ("1–100 arası bir oran gir." / "Tutar 0 olamaz."); both empty when
// it may be written.
struct IndirimHatalari {
  std::string ad, deger;
  bool bos() const { return ad.empty() && deger.empty(); }
};
IndirimHatalari indirimHatalari(const IndirimAlanlari& a);
// Name and group trimmed (an empty group is none), code trimmed (empty is
// none): what is written.
IndirimAlanlari kirpilmis(IndirimAlanlari a);

// The QR image's file: "indirim-qr-" and the name (or "kod"), trimmed with
// runs of spaces made "-", and ".png".
std::string qrDosyaAdi(std::string_view ad);

// Backend writes; each throws the backend's error and re-runs the polled
// reads on success. `id` is the form's, the same for every retry of one
// attempt (ui::useIstekKimligi): a repeat adds nothing.
ui::Soz<std::string> addTanimliIndirim(std::string id, std::string businessId, IndirimAlanlari a);
ui::Soz<> updateTanimliIndirim(std::string id, IndirimAlanlari a);
ui::Soz<> toggleTanimliIndirimAktif(std::string id, bool simdikiAktif);
// The scope as a whole, in one backend transaction; no groups = the whole bill.
ui::Soz<> setIndirimMuhasebeGruplari(std::string businessId, std::string indirimId, std::vector<std::string> grupIdleri);
ui::Soz<> softDeleteTanimliIndirim(std::string id);
ui::Soz<> restoreTanimliIndirim(std::string id);

}  // namespace tabvela::data::satis_kurallari
