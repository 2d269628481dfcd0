// A fiscal document's state folded from its events. The till, every other
// device and the backend fold the same synced events the same way, so they
// all show and act on one state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tabvela::mali {

struct Olay {
  std::string id, tur, createdAt;
  std::string veri;  // JSON text (possibly encoded twice)
  std::string belgeId, kaynak;
};

struct Fis {
  std::string fisNo, zNo, okcUuid, tarih;
  std::string kaynak;  // 'okc' or 'manuel'
  bool operator==(const Fis&) const = default;
};

struct BelgeDurumu {
  std::string durum = "sepet_yok";  // sepet_yok, acik, hata, tamamlandi, iptal, elle, eslendi, silindi
  bool kilitli = false;
  std::optional<Fis> fis;
  std::optional<std::string> sonHata;
  std::vector<std::string> anomaliler;
  std::optional<std::string> iptalKarari;
  std::optional<bool> iptalNushaAlindi;
};

// tamamlandi, iptal, eslendi, silindi.
bool terminalMi(const std::string& durum);
// Done for the register: terminal, or sold by hand on it.
bool bittiMi(const BelgeDurumu& d);

// Events in time order, ties by id. Times may be the backend's
// ("2026-01-01T10:00:00.123456+00:00") or a device's ("2026-01-01 10:00:00").
std::vector<Olay> siralanmis(std::vector<Olay> olaylar);
BelgeDurumu maliDurum(std::vector<Olay> olaylar);

// A field of an event's data as text (numbers written out); empty when
// missing or the data is unreadable.
std::string veriAlani(const std::string& veri, const char* ad);
// An integer field of an event's data, when it is one.
std::optional<int64_t> veriSayisi(const std::string& veri, const char* ad);

// The names shown for states (MALI_DURUM_AD) and anomalies (ANOMALI_AD,
// else the code), and the text of an error class.
std::string durumAdi(const std::string& durum);
std::string anomaliAdi(const std::string& tur);
std::string hataAciklamasi(const std::string& sinif);

// The events the users write on the till.
bool kullaniciOlayiMi(const std::string& tur);

}  // namespace tabvela::mali
