// Reading one line of the sync stream straight into rows of bound values.
//
// The initial sync is hundreds of thousands of rows: building a JSON tree per
// line and copying every value out of it cost more than the database's own
// work. The reader below takes the parser's events and keeps only what the
// apply needs. It gives what reading the tree gave: tables of a batch in name
// order, a repeated key's last value, a nested value as the JSON text the
// tree would print (keys in name order).
#include <nlohmann/json.hpp>

#include <map>
#include <unordered_map>

#include "app/data/sema.h"
#include "app/data/yerel/akis.h"

namespace tabvela::data {
namespace {

using json = nlohmann::json;

// Column name → position among the bound values (1: the first column).
const std::unordered_map<std::string_view, size_t>& kolonSirasi(const Tablo& t) {
  static std::vector<std::unordered_map<std::string_view, size_t>> hepsi(AppSchema().size());
  auto& m = hepsi[static_cast<size_t>(&t - AppSchema().data())];
  if (m.empty())
    for (size_t i = 0; i < t.kolonlar.size(); ++i) m.emplace(t.kolonlar[i].ad, i + 1);
  return m;
}

// Builds one nested value (an object or array inside a row, or a whole row
// of a table unknown here) the way the tree parser does.
class AgacKurucu {
 public:
  bool bos() const { return yigin_.empty(); }
  void anahtar(std::string& k) { anahtar_ = std::move(k); }
  void deger(json v) { yer() = std::move(v); }
  void ac(json v) { yigin_.push_back(yigin_.empty() ? &(kok_ = std::move(v)) : &(yer() = std::move(v))); }
  void kapat() { yigin_.pop_back(); }
  json al() { return std::move(kok_); }

 private:
  json& yer() {
    json& ust = *yigin_.back();
    if (ust.is_object()) return ust[anahtar_];
    ust.push_back(nullptr);
    return ust.back();
  }
  json kok_;
  std::vector<json*> yigin_;
  std::string anahtar_;
};

class Okuyucu : public json::json_sax_t {
 public:
  std::optional<AkisSatiri> sonuc() {
    if (!tur_) return std::nullopt;
    if (*tur_ == "nabiz") return AkisNabzi{};
    if (*tur_ == "hata") return AkisHatasi{kod_.value_or(""), mesaj_.value_or("")};
    if (*tur_ != "parti" || !kontrol_) return std::nullopt;
    AkisPartisi p;
    p.kontrol = std::move(*kontrol_);
    p.hazir = hazir_;
    p.sira = siraNo_;
    p.isletmeSil = std::move(isletmeSil_);
    for (auto& [_, satirlar] : yaz_)
      for (auto& s : satirlar) p.satirlar.push_back(std::move(s));
    for (auto& [tablo, idler] : sil_)
      for (auto& id : idler) p.satirlar.push_back({tablo, std::move(id), std::nullopt});
    return p;
  }

  bool null() override { return skaler(std::monostate{}, nullptr); }
  bool boolean(bool b) override { return skaler(static_cast<int64_t>(b ? 1 : 0), b); }
  bool number_integer(number_integer_t n) override { return skaler(static_cast<int64_t>(n), n); }
  bool number_unsigned(number_unsigned_t n) override {
    if (n <= static_cast<uint64_t>(INT64_MAX)) return skaler(static_cast<int64_t>(n), n);
    return skaler(static_cast<double>(n), n);
  }
  bool number_float(number_float_t n, const string_t&) override { return skaler(static_cast<double>(n), n); }
  bool binary(binary_t&) override { return false; }

  bool string(string_t& s) override {
    if (!agac_.bos()) return agac_.deger(std::move(s)), true;
    switch (yer_.back()) {
      case Yer::Kok: return false;  // a line is an object
      case Yer::Ust:
        if (ustAnahtar_ == "tur") tur_ = std::move(s);
        else if (ustAnahtar_ == "kontrol") kontrol_ = std::move(s);
        else if (ustAnahtar_ == "code") kod_ = std::move(s);
        else if (ustAnahtar_ == "message") mesaj_ = std::move(s);
        else if (ustAnahtar_ == "hazir") hazir_ = false;
        else ustSifirla();
        return true;
      case Yer::IsletmeSil: isletmeSil_.push_back(std::move(s)); return true;
      case Yer::SilTablo: sil_[tablo_].push_back(std::move(s)); return true;
      case Yer::Satir:
        if (kolon_ == 0) id_ = std::move(s);
        else if (kolon_ != YOK) satir_.degerler[kolon_] = std::move(s);
        return true;
      default: return skalerBitir();
    }
  }

  bool key(string_t& k) override {
    if (!agac_.bos()) return agac_.anahtar(k), true;
    switch (yer_.back()) {
      case Yer::Ust: ustAnahtar_ = std::move(k); return true;
      case Yer::Yaz:
      case Yer::Sil: tablo_ = std::move(k); return true;
      case Yer::Satir: {
        if (k == "id") kolon_ = 0;
        else if (const auto i = sira_->find(k); i != sira_->end()) kolon_ = i->second;
        else kolon_ = YOK;
        return true;
      }
      default: return true;
    }
  }

  bool start_object(std::size_t) override { return ic(json::object(), true); }
  bool start_array(std::size_t) override { return ic(json::array(), false); }
  bool end_object() override { return kapat(); }
  bool end_array() override { return kapat(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  enum class Yer { Kok, Ust, IsletmeSil, Yaz, YazTablo, Satir, Sil, SilTablo, Atla };
  static constexpr size_t YOK = static_cast<size_t>(-1);

  // A scalar where the place takes one; `v` is its tree form.
  bool skaler(Deger d, json v) {
    if (!agac_.bos()) return agac_.deger(std::move(v)), true;
    switch (yer_.back()) {
      case Yer::Kok: return false;  // a line is an object
      case Yer::Ust:
        if (ustAnahtar_ == "hazir") hazir_ = v.is_boolean() && v.get<bool>();
        else if (ustAnahtar_ == "sira" && v.is_number_integer()) siraNo_ = v.get<int64_t>();
        else ustSifirla();
        return true;
      case Yer::Satir:
        if (kolon_ == 0) id_.reset();
        else if (kolon_ != YOK) satir_.degerler[kolon_] = std::move(d);
        return true;
      default: return skalerBitir();
    }
  }

  // A scalar (or a nested value) where the batch's map or list names a
  // table: like the tree, the repeated key replaces the table's rows.
  bool skalerBitir() {
    if (yer_.back() == Yer::Yaz) yaz_.erase(tablo_);
    else if (yer_.back() == Yer::Sil) sil_.erase(tablo_);
    return true;
  }

  // A value of the top object that is not a string clears what its key held.
  void ustSifirla() {
    if (ustAnahtar_ == "tur") tur_.reset();
    else if (ustAnahtar_ == "kontrol") kontrol_.reset();
    else if (ustAnahtar_ == "sira") siraNo_.reset();
    else if (ustAnahtar_ == "code") kod_.reset();
    else if (ustAnahtar_ == "message") mesaj_.reset();
    else if (ustAnahtar_ == "isletme_sil") isletmeSil_.clear();
    else if (ustAnahtar_ == "yaz") yaz_.clear();
    else if (ustAnahtar_ == "sil") sil_.clear();
  }

  bool ic(json bos, bool nesne) {
    if (!agac_.bos()) return agac_.ac(std::move(bos)), true;
    const Yer y = yer_.back();
    Yer yeni = Yer::Atla;
    switch (y) {
      case Yer::Kok:
        if (!nesne) return false;
        yeni = Yer::Ust;
        break;
      case Yer::Ust:
        ustSifirla();
        if (ustAnahtar_ == "isletme_sil" && !nesne) yeni = Yer::IsletmeSil;
        else if (ustAnahtar_ == "yaz" && nesne) yeni = Yer::Yaz;
        else if (ustAnahtar_ == "sil" && nesne) yeni = Yer::Sil;
        break;
      case Yer::Yaz:
      case Yer::Sil:
        skalerBitir();
        if (!nesne) {
          yeni = y == Yer::Yaz ? Yer::YazTablo : Yer::SilTablo;
          if (y == Yer::Yaz) {
            yaz_[tablo_];
            tabloTanimi_ = tabloBul(tablo_);
            if (tabloTanimi_) sira_ = &kolonSirasi(*tabloTanimi_);
          } else {
            sil_[tablo_];
          }
        }
        break;
      case Yer::YazTablo:
        if (!nesne) break;
        if (!tabloTanimi_) {
          // A table unknown here keeps its row's text; the apply skips it.
          agac_.ac(std::move(bos));
          return true;
        }
        satir_ = IndirilenSatir{tablo_, "", std::nullopt};
        satir_.degerler.assign(tabloTanimi_->kolonlar.size() + 1, std::monostate{});
        id_.reset();
        kolon_ = YOK;
        yeni = Yer::Satir;
        break;
      case Yer::Satir:
        // A nested value of a column is kept as its JSON text.
        if (kolon_ == 0) id_.reset();
        if (kolon_ != 0 && kolon_ != YOK) {
          agac_.ac(std::move(bos));
          return true;
        }
        break;
      default: break;
    }
    yer_.push_back(yeni);
    return true;
  }

  bool kapat() {
    if (!agac_.bos()) {
      agac_.kapat();
      if (agac_.bos()) agacBitti();
      return true;
    }
    const Yer y = yer_.back();
    yer_.pop_back();
    if (y == Yer::Satir && id_) {
      satir_.id = std::move(*id_);
      satir_.degerler[0] = satir_.id;
      yaz_[tablo_].push_back(std::move(satir_));
    }
    return true;
  }

  void agacBitti() {
    json v = agac_.al();
    if (yer_.back() == Yer::Satir) {
      satir_.degerler[kolon_] = v.dump();
      return;
    }
    // A whole row of an unknown table.
    const auto id = v.find("id");
    if (id == v.end() || !id->is_string()) return;
    yaz_[tablo_].push_back({tablo_, id->get<std::string>(), v.dump()});
  }

  std::vector<Yer> yer_{Yer::Kok};
  std::string ustAnahtar_, tablo_;
  std::optional<std::string> tur_, kontrol_, kod_, mesaj_;
  bool hazir_ = false;
  std::optional<int64_t> siraNo_;
  std::vector<std::string> isletmeSil_;
  std::map<std::string, std::vector<IndirilenSatir>> yaz_;
  std::map<std::string, std::vector<std::string>> sil_;
  // The row being read.
  const Tablo* tabloTanimi_ = nullptr;
  const std::unordered_map<std::string_view, size_t>* sira_ = nullptr;
  IndirilenSatir satir_;
  std::optional<std::string> id_;
  size_t kolon_ = YOK;
  AgacKurucu agac_;
};

}  // namespace

std::optional<AkisSatiri> akisSatiriOku(std::string_view satir) {
  Okuyucu o;
  if (!json::sax_parse(satir.begin(), satir.end(), &o)) return std::nullopt;
  return o.sonuc();
}

}  // namespace tabvela::data
