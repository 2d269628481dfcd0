#include "server/src/sync/akis.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "server/src/auth/jeton.h"
#include "server/src/db/toplu_islem.h"
#include "server/src/http/json_kapisi.h"

namespace tabvela::sunucu::sync {
namespace {
using json = nlohmann::json;
using Kume = std::set<std::string>;

std::string diziMetni(const Kume& k) {
  std::string o = "{";
  for (const auto& s : k) {
    if (o.size() > 1) o += ',';
    o += '"';
    for (char c : s) {
      if (c == '"' || c == '\\') o += '\\';
      o += c;
    }
    o += '"';
  }
  return o + "}";
}

std::string secimListesi(const db::Tablo& t) {
  std::string o;
  for (const auto& s : t.sutunlar)
    if (s.okunur) o += (o.empty() ? "" : ", ") + db::ciktiIfadesi(s, true);  // what a member may not read stays here
  return o;
}

Kume kesisim(const Kume& a, const Kume& b) {
  Kume o;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::inserter(o, o.end()));
  return o;
}

}  // namespace

struct SenkronAkisi::Ic {
  Ic(const db::Sema& s, std::string k, int p) : sema(s), kullanici(std::move(k)), parti(p) {}
  const db::Sema& sema;
  std::string kullanici;
  int parti;
  // Position: every change up to seq is on the device for the businesses of bilinen.
  long long seq = -1;  // -1: not started
  Kume bilinen;
  // A snapshot in progress: the businesses, the table index and the last id sent.
  Kume anlik;
  size_t tablo = 0;
  std::string sonId;

  std::vector<const db::Tablo*> senkronlar() const {
    std::vector<const db::Tablo*> o;
    for (const auto& t : sema.tablolar())
      if (t.senkron) o.push_back(&t);
    return o;
  }

  std::string kontrol() const {
    json j{{"v", 1}, {"s", seq}, {"b", bilinen}};
    if (!anlik.empty()) j["a"] = {{"i", anlik}, {"t", tablo}, {"d", sonId}};
    return auth::base64url(j.dump());
  }

  void kontrolOku(const std::string& k) {
    if (k.empty()) return;
    auto m = auth::base64urlCoz(k);
    if (!m) throw std::invalid_argument("kontrol okunamadı");
    auto okunan = http::jsonOku(*m);
    if (!okunan) throw std::invalid_argument("kontrol okunamadı");
    const json j = std::move(*okunan);
    try {
      if (!j.is_object() || j.at("v") != 1) throw std::invalid_argument("kontrol okunamadı");
      seq = j.at("s").get<long long>();
      bilinen = j.at("b").get<Kume>();
      if (j.contains("a")) {
        anlik = j["a"].at("i").get<Kume>();
        tablo = j["a"].at("t").get<size_t>();
        sonId = j["a"].at("d").get<std::string>();
        if (tablo > senkronlar().size()) throw std::invalid_argument("kontrol okunamadı");
      }
    } catch (const json::exception&) {
      throw std::invalid_argument("kontrol okunamadı");
    }
  }

  // Rows to upsert by table, each as the database's JSON array text: spliced
  // into the line as they are, since parsing and printing them again was
  // most of a snapshot's cost.
  using HamYaz = std::vector<std::pair<std::string, std::string>>;

  std::string satir(const json& parti, const HamYaz& yaz = {}) {
    json j = parti;
    j["tur"] = "parti";
    j["kontrol"] = kontrol();
    j["hazir"] = anlik.empty();
    if (seq >= 0) j["sira"] = seq;
    std::string o = j.dump();
    if (!yaz.empty()) {
      // "yaz" sorts after every other member, where nlohmann would put it too.
      o.pop_back();
      o += ",\"yaz\":{";
      for (std::size_t i = 0; i < yaz.size(); ++i) {
        if (i) o += ',';
        o += json(yaz[i].first).dump();
        o += ':';
        o += yaz[i].second;
      }
      o += "}}";
    }
    o += '\n';
    return o;
  }

  static std::string satirlarDizisi(const db::Sonuc& r, int sutun) {
    std::size_t boy = 2;
    for (int i = 0; i < r.satirSayisi(); ++i) boy += r.metinGorunum(i, sutun).size() + 1;
    std::string o;
    o.reserve(boy);
    o += '[';
    for (int i = 0; i < r.satirSayisi(); ++i) {
      if (i) o += ',';
      o += r.metinGorunum(i, sutun);
    }
    o += ']';
    return o;
  }

  Kume aktifIsletmeler(db::TopluIslem& is) {
    // A closed business leaves the stream as a closed membership does.
    auto r = std::move(is.toplu(
        {{"SELECT m.business_id FROM business_members m JOIN businesses i ON i.id = m.business_id"
          " WHERE m.user_id = $1 AND m.aktif IS DISTINCT FROM 0 AND i.kapatildi_at IS NULL",
          {kullanici}}})[0]);
    Kume k;
    for (int i = 0; i < r.satirSayisi(); ++i)
      if (auto d = r.deger(i, 0)) k.insert(*d);
    return k;
  }

  // Which synced tables hold rows of these businesses, in one statement: a
  // first sync skips the many empty ones without preparing their reads.
  // Kept for the snapshot: a row written after the snapshot began comes with
  // the change log that follows it.
  std::vector<bool> dolular;
  Kume dolularIcin;
  const std::vector<bool>& doluTablolar(db::TopluIslem& is, const std::vector<const db::Tablo*>& tablolar,
                                        const Kume& isletmeler) {
    if (dolular.size() == tablolar.size() && dolularIcin == isletmeler) return dolular;
    std::string sql = "SELECT ARRAY[";
    for (std::size_t i = 0; i < tablolar.size(); ++i)
      sql += std::string(i ? ", " : "") + "EXISTS (SELECT 1 FROM \"" + tablolar[i]->ad + "\" WHERE \"" +
             (tablolar[i]->isletmeli ? "business_id" : "id") + "\" = ANY ($1::text[]))";
    sql += "]::text";
    // Planned once per connection: planning a custom plan of every table
    // for each snapshot cost more than running it. The setting holds to the
    // end of the snapshot's transaction, whose batch read it also spares.
    const std::string d = is.toplu({{"SELECT set_config('plan_cache_mode', 'force_generic_plan', true)", {}},
                                    {sql, {diziMetni(isletmeler)}}})[1]
                              .metin(0, 0);  // "{t,f,...}"
    dolular.clear();
    for (std::size_t i = 1; i < d.size(); i += 2) dolular.push_back(d[i] == 't');
    if (dolular.size() != tablolar.size()) throw std::runtime_error("dolu tablo listesi okunamadı");
    dolularIcin = isletmeler;
    return dolular;
  }

  // Rows of one snapshot table after sonId, as JSON texts.
  std::optional<std::string> anlikPartisi(db::TopluIslem& is, const Kume& gecerli) {
    const auto tablolar = senkronlar();
    const Kume isletmeler = kesisim(anlik, gecerli);
    const auto& dolu = doluTablolar(is, tablolar, isletmeler);
    auto bosGec = [&] {
      while (tablo < tablolar.size() && !dolu[tablo]) ++tablo, sonId.clear();
    };
    for (bosGec(); tablo < tablolar.size(); bosGec()) {
      const db::Tablo& t = *tablolar[tablo];
      const std::string kolon = t.isletmeli ? "business_id" : "id";
      // One ordered range read of the (business, id) index per business,
      // merged: a batch costs its own rows, not all of the business's.
      const std::string sinir = " LIMIT " + std::to_string(parti);
      // Prepared once per connection: planning the long column list cost as
      // much as reading a batch. The planner is kept to that ordered index
      // read: a table just filled, before its statistics, looked small enough
      // to bitmap-scan and sort every remaining row for each batch. And it
      // plans once: left to choose, the plan cache kept planning each batch
      // anew or stopped doing so as the statistics of a table changed.
      // The batch is the transaction's last statement, and commits with it
      // (an empty read goes on to the next table in a new one).
      auto r = std::move(is.sonToplu({{"SELECT set_config('enable_bitmapscan', 'off', true), set_config('enable_seqscan', 'off', true),"
                                           " set_config('plan_cache_mode', 'force_generic_plan', true)", {}},
                          {"SELECT _satir.id, row_to_json(_satir)::text FROM (SELECT _s.* FROM unnest($1::text[]) AS _i(b)"
                          " CROSS JOIN LATERAL (SELECT " + secimListesi(t) + " FROM \"" + t.ad + "\" WHERE \"" + kolon +
                              "\" = _i.b AND id > $2 ORDER BY id" + sinir + ") _s ORDER BY _s.id" + sinir + ") _satir",
                          {diziMetni(isletmeler), sonId}}})[1]);
      const int n = r.satirSayisi();
      if (n == 0) {
        ++tablo;
        sonId.clear();
        continue;
      }
      std::string satirlar = satirlarDizisi(r, 1);
      sonId = r.metin(n - 1, 0);
      if (n < parti) {
        ++tablo;
        sonId.clear();
        bosGec();
      }
      if (tablo >= tablolar.size()) anlikBitti();
      return satir(json::object(), {{t.ad, std::move(satirlar)}});
    }
    anlikBitti();
    return satir(json::object());
  }

  void anlikBitti() {
    bilinen.insert(anlik.begin(), anlik.end());
    anlik.clear();
    dolular.clear();  // a later snapshot (a business joined again) looks afresh
    tablo = 0;
    sonId.clear();
  }

  std::optional<std::string> kuyrukPartisi(db::TopluIslem& is, const Kume& isletmeler) {
    // The tail's statements have fixed texts: prepared, a change reaches an
    // open stream without parsing and planning them again.
    auto r = std::move(is.toplu(
        {{"SELECT seq, tablo, kayit_id FROM degisiklikler WHERE seq > $1 AND business_id = ANY ($2::text[])"
          " ORDER BY seq LIMIT $3",
          {std::to_string(seq), diziMetni(isletmeler), std::to_string(parti)}}})[0]);
    if (r.satirSayisi() == 0) {
      // Nothing of ours: move past what others wrote meanwhile.
      auto m = std::move(is.toplu({{"SELECT coalesce(max(seq), 0) FROM degisiklikler", {}}})[0]);
      seq = std::max(seq, std::stoll(m.metin(0, 0)));
      return std::nullopt;
    }
    std::map<std::string, Kume> idler;
    for (int i = 0; i < r.satirSayisi(); ++i) idler[r.metin(i, 1)].insert(r.metin(i, 2));
    seq = std::stoll(r.metin(r.satirSayisi() - 1, 0));
    json p = json::object();
    HamYaz yaz;
    for (const auto& [ad, ids] : idler) {
      const db::Tablo* t = sema.tablo(ad);
      if (!t || !t->senkron) continue;
      const std::string kolon = t->isletmeli ? "business_id" : "id";
      auto s = std::move(is.toplu({{"SELECT _satir.id, row_to_json(_satir)::text FROM (SELECT " + secimListesi(*t) +
                                               " FROM \"" + t->ad + "\" WHERE id = ANY ($1::text[]) AND \"" + kolon +
                                               "\" = ANY ($2::text[])) _satir",
                                           {diziMetni(ids), diziMetni(isletmeler)}}})[0]);
      Kume kalan = ids;
      for (int i = 0; i < s.satirSayisi(); ++i) kalan.erase(s.metin(i, 0));
      if (s.satirSayisi()) yaz.emplace_back(ad, satirlarDizisi(s, 1));
      if (!kalan.empty()) p["sil"][ad] = kalan;
    }
    return satir(p, yaz);
  }

  // One short read-only transaction whose BEGIN goes with the membership
  // read and whose COMMIT with a snapshot batch: two round trips a batch.
  std::optional<std::string> sonraki(db::Baglanti& b) {
    db::TopluIslem is(b, "BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY");
    auto cikti = adim(is);
    is.bitir();
    return cikti;
  }

  std::optional<std::string> adim(db::TopluIslem& is) {
    const Kume gecerli = aktifIsletmeler(is);
    if (seq < 0) {
      seq = std::stoll(is.toplu({{"SELECT coalesce(max(seq), 0) FROM degisiklikler", {}}})[0].metin(0, 0));
      anlik = gecerli;
      tablo = 0;
      sonId.clear();
      if (anlik.empty()) return satir(json::object());
    }
    if (!anlik.empty()) return anlikPartisi(is, gecerli);
    Kume ayrilan;
    std::set_difference(bilinen.begin(), bilinen.end(), gecerli.begin(), gecerli.end(),
                        std::inserter(ayrilan, ayrilan.end()));
    if (!ayrilan.empty()) {
      for (const auto& a : ayrilan) bilinen.erase(a);
      json p{{"isletme_sil", ayrilan}};
      return satir(p);
    }
    Kume yeni;
    std::set_difference(gecerli.begin(), gecerli.end(), bilinen.begin(), bilinen.end(),
                        std::inserter(yeni, yeni.end()));
    if (!yeni.empty()) {
      anlik = yeni;
      tablo = 0;
      sonId.clear();
      return anlikPartisi(is, gecerli);
    }
    return kuyrukPartisi(is, bilinen);
  }
};

SenkronAkisi::SenkronAkisi(const db::Sema& sema, std::string kullanici, const std::string& kontrol, int partiSatir)
    : ic_(std::make_unique<Ic>(sema, std::move(kullanici), partiSatir)) {
  ic_->kontrolOku(kontrol);
}

SenkronAkisi::~SenkronAkisi() = default;

std::optional<std::string> SenkronAkisi::sonraki(db::Baglanti& b) { return ic_->sonraki(b); }

std::set<std::string> SenkronAkisi::isletmeler() const {
  Kume k = ic_->bilinen;
  k.insert(ic_->anlik.begin(), ic_->anlik.end());
  return k;
}

}  // namespace tabvela::sunucu::sync
