// A fiscal register as the backend reaches it. The backend never holds the
// register's state itself: it hands baskets over, takes them back, asks for
// their outcome and reads the register's departments. The virtual register
// (sanal.h) is one provider; a live register behind a cloud service is
// another, plugged in by `saglayiciBul` for its `saglayici` value.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "server/src/db/pg.h"

namespace tabvela::sunucu::okc {

// A refusal or failure of the register, with its error class as the tills
// explain it: kisim_yok, kisim_gecersiz, yetki, cihaz_bulunamadi, baglanti,
// zaman_asimi, dogrulama.
class SaglayiciHatasi : public std::runtime_error {
 public:
  SaglayiciHatasi(std::string sinif, const std::string& mesaj) : std::runtime_error(mesaj), sinif_(std::move(sinif)) {}
  const std::string& sinif() const { return sinif_; }

 private:
  std::string sinif_;
};

struct Cihaz {
  std::string id, businessId, saglayici, terminalId;
};

struct GonderilecekSepet {
  std::string belgeId;
  int64_t surumNo = 0;
  int64_t toplam = 0;
  nlohmann::json govde;                 // the register's basket format
  std::optional<std::string> sepetId;   // the register's id of this document's basket, once it has one
};

// The outcome of a receipt, as the register reports it.
struct Fis {
  std::string fisNo, zNo, uuid, tarih;
  int64_t surumNo = 0;
  nlohmann::json odemeler = nlohmann::json::array();  // [{type, amount}]
};

struct SepetHali {
  std::string durum;  // 'acik', 'kilitli', 'odendi', 'iptal', 'yok'
  std::optional<Fis> fis;
};

class Saglayici {
 public:
  virtual ~Saglayici() = default;
  // Puts the basket on the register, replacing the document's earlier one;
  // returns the register's id for it. A basket locked for payment is not
  // replaced: SaglayiciHatasi("kilitli").
  virtual std::string sepetGonder(db::Baglanti& b, const Cihaz& c, const GonderilecekSepet& s) = 0;
  // Takes a waiting basket back; false when it is locked for payment (it stays).
  virtual bool sepetSil(db::Baglanti& b, const Cihaz& c, const std::string& sepetId) = 0;
  // What became of a basket; with kilitAc a payment left half-way is dropped
  // and the basket waits again.
  virtual SepetHali sorgula(db::Baglanti& b, const Cihaz& c, const std::string& sepetId, bool kilitAc) = 0;
  // The register's parameters: {kisimlar: [{kisimNo, ad, kdvBazPuan}]}.
  virtual nlohmann::json parametreOku(db::Baglanti& b, const Cihaz& c) = 0;
};

// The provider of a register in a fiscal mode; SaglayiciHatasi when none
// serves it (a live register while no live service is configured).
Saglayici& saglayiciBul(const std::string& kip, const Cihaz& c);

}  // namespace tabvela::sunucu::okc
