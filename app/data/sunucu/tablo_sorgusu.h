// A table request in the backend's REST dialect, built step by step and sent
// by the client: columns or an exact count, filters, order, limit, one row or
// at most one, insert, update, delete and upsert by id. Values are encoded so
// that they can only ever be values; names are checked by the backend
// against its schema.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/data/yerel/rest_eslemesi.h"
#include "app/ui/soz.h"

namespace tabvela::data::sunucu {

class Backend;

// The backend's error object: a SQLSTATE or service code and its message;
// code "" and status 0 for a network failure.
struct BackendHatasi {
  std::string code;
  std::string message;
  int durum = 0;
};

struct Cevap {
  std::optional<BackendHatasi> hata;
  std::string veri = "null";   // the answer as JSON text: rows, one row, a value
  std::optional<long> sayi;    // the exact count, when asked for
  int durum = 0;
};

// The reading of an answer: 2xx is data, anything else the {code, message}
// (or a function's {error}) it carries.
Cevap cevapOku(int durum, const std::string& govde, const std::string& contentRange = "");

class TabloSorgusu {
 public:
  TabloSorgusu(Backend* b, std::string tablo) : b_(b), tablo_(std::move(tablo)) {}

  TabloSorgusu& sec(const std::string& kolonlar);  // select=…
  TabloSorgusu& say();                              // only the exact count (no rows)
  TabloSorgusu& sayarakSec(const std::string& kolonlar);  // rows and the exact count

  TabloSorgusu& esit(const std::string& kolon, const std::string& deger);       // eq
  TabloSorgusu& esitDegil(const std::string& kolon, const std::string& deger);  // neq
  TabloSorgusu& kucuk(const std::string& kolon, const std::string& deger);      // lt
  TabloSorgusu& kucukEsit(const std::string& kolon, const std::string& deger);  // lte
  TabloSorgusu& buyuk(const std::string& kolon, const std::string& deger);      // gt
  TabloSorgusu& buyukEsit(const std::string& kolon, const std::string& deger);  // gte
  TabloSorgusu& bos(const std::string& kolon);                                  // is.null
  TabloSorgusu& bosDegil(const std::string& kolon);                             // not.is.null
  // in.(…). A list longer than IC_PARCA goes up in parts of that many values
  // (the backend refuses addresses over 8 KB): rows are joined in part
  // order, so with a limit, an order, a count or one row the list must fit
  // in one part; each part of a write is its own transaction.
  TabloSorgusu& icinde(const std::string& kolon, const std::vector<std::string>& degerler);
  // An "or" of conditions written in the dialect: "durum.eq.acik,toplam.gt.0".
  // Quote values with degerTirnakla when they come from outside.
  TabloSorgusu& veya(const std::string& kosullar);
  // not.<op>.<value>
  TabloSorgusu& degil(const std::string& kolon, const std::string& op, const std::string& deger);

  TabloSorgusu& sirala(const std::string& kolon, bool artan = true);
  TabloSorgusu& sinir(long n);
  TabloSorgusu& tek();        // exactly one row, answered as an object (error PGRST116 otherwise)
  TabloSorgusu& enFazlaBir(); // an object or null

  TabloSorgusu& ekle(const std::string& satirlarJson);    // one object or an array
  TabloSorgusu& guncelle(const std::string& degerlerJson);
  TabloSorgusu& sil();
  // Insert or merge by id; yoksay leaves an existing row untouched instead.
  TabloSorgusu& upsert(const std::string& satirlarJson, bool yoksay = false);
  // A form's new rows under ids it keeps for every attempt: a row already
  // there with the same content is the repeat and stays as it is; one with
  // other content is refused (409, TVIST), so an edit made after a failed
  // try is never reported as saved.
  TabloSorgusu& kayitEkle(const std::string& satirlarJson);
  TabloSorgusu& sonucuDondur();  // written rows come back in veri

  // The request as it goes to the backend (path relative to its address).
  HttpIstegi istek() const;
  ui::Soz<Cevap> calistir() const;

 private:
  TabloSorgusu& filtre(const std::string& kolon, std::string ifade);

  Backend* b_;
  std::string tablo_;
  std::string yontem_ = "GET";
  std::string kolonlar_;
  std::vector<std::pair<std::string, std::string>> filtreler_;
  std::vector<std::string> sira_;
  std::optional<long> sinir_;
  std::vector<std::string> tercihler_;
  std::string govde_;
  bool cakismaId_ = false;
  // The one long in-list and the index of its filter, when there is one.
  std::vector<std::string> uzunListe_;
  size_t uzunListeFiltre_ = 0;
};

// How many values of an in-list go up in one request.
inline constexpr size_t IC_PARCA = 100;

// A value written inside or(...)/in.(...): quoted when it holds a character
// of the dialect, with '"' and '\' escaped.
std::string degerTirnakla(const std::string& v);

}  // namespace tabvela::data::sunucu
