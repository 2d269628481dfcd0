#include "server/src/rest/tablolar.h"

#include <nlohmann/json.hpp>

#include "server/src/auth/jeton.h"
#include "server/src/http/json_kapisi.h"
#include "server/src/rest/sql_yap.h"
#include "server/src/rest/uye_islemi.h"

namespace tabvela::sunucu::rest {
namespace {
using json = nlohmann::json;

struct Tercihler {
  bool say = false;
  bool dondur = false;
  Cakisma cakisma = Cakisma::yok;
  bool ayniIcerik = false;  // a repeat must carry the first try's content
  enum { hepsi, tek, enFazlaBir } satir = hepsi;
};

Tercihler tercihleriOku(const std::string& p) {
  Tercihler t;
  size_t b = 0;
  while (b <= p.size()) {
    auto e = p.find(',', b);
    if (e == std::string::npos) e = p.size();
    std::string s = p.substr(b, e - b);
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    if (s == "count=exact") t.say = true;
    else if (s == "return=representation") t.dondur = true;
    else if (s == "resolution=merge-duplicates") t.cakisma = Cakisma::birlestir;
    else if (s == "resolution=ignore-duplicates") t.cakisma = Cakisma::yoksay;
    else if (s == "tekrar=ayni-icerik") t.ayniIcerik = true;
    else if (s == "satir=tek") t.satir = Tercihler::tek;
    else if (s == "satir=en-fazla-bir") t.satir = Tercihler::enFazlaBir;
    b = e + 1;
  }
  return t;
}

// Checks every key of the rows against the table and brings values to the
// stored form: flags true/false as 1/0; JSON text in a JSON column as JSON.
std::vector<std::string> govdeHazirla(const db::Tablo& t, json& satirlar) {
  std::vector<std::string> sutunlar;
  for (auto& s : satirlar) {
    if (!s.is_object()) throw SorguHatasi("22P02", "satırlar JSON nesnesi olmalı");
    for (auto it = s.begin(); it != s.end(); ++it) {
      const auto* c = t.sutun(it.key());
      if (!c) throw SorguHatasi("42703", "column \"" + it.key() + "\" of relation \"" + t.ad + "\" does not exist");
      if (c->tur == db::SutunTuru::tamsayi && it->is_boolean()) *it = it->get<bool>() ? 1 : 0;
      if (c->tur == db::SutunTuru::json && it->is_string()) {
        // The text is parsed here, inside a body already checked: it gets the same limits.
        std::string hata;
        auto p = http::jsonOku(it->get<std::string>(), &hata);
        if (p) *it = std::move(*p);
        else if (http::jsonSinirAsimi(it->get<std::string>())) throw SorguHatasi("22P02", it.key() + ": " + hata);
      }
      if (std::find(sutunlar.begin(), sutunlar.end(), it.key()) == sutunlar.end()) sutunlar.push_back(it.key());
    }
  }
  return sutunlar;
}

http::Yanit sonuc(int durum, const Tercihler& t, std::string dizi, bool govdeVar) {
  if (t.satir != Tercihler::hepsi) {
    auto j = json::parse(dizi);
    if (j.size() > 1 || (j.empty() && t.satir == Tercihler::tek))
      return http::hataYaniti(406, "PGRST116", "Sonuç tek satır değil: " + std::to_string(j.size()) + " satır");
    return http::jsonYaniti(durum, j.empty() ? "null" : j[0].dump());
  }
  if (!govdeVar) {
    http::Yanit y;
    y.durum = durum == 201 ? 201 : 204;
    return y;
  }
  return http::jsonYaniti(durum, std::move(dizi));
}

}  // namespace

http::Yanit tabloIstegi(const Baglam& b, const http::Istek& i, const std::string& ad) {
  const db::Tablo* t = b.sema.tablo(ad);
  if (!t) return http::hataYaniti(404, "42P01", "relation \"" + ad + "\" does not exist");
  std::string hata;
  auto q = sorguCoz(i.sorgu, hata);
  if (!q) return http::hataYaniti(400, "42601", hata);
  const Tercihler tr = tercihleriOku(i.baslik("prefer"));
  const auto kim = auth::erisimJetonuCoz(b.ayarlar.imzaAnahtari, i.tasiyici(), auth::simdiSn());
  if (!kim) return http::hataYaniti(401, "bad_jwt", "Oturum geçersiz ya da süresi dolmuş.");
  try {
    json govde;
    std::vector<std::string> sutunlar;
    if (i.yontem == "POST" || i.yontem == "PATCH") {
      std::string hata;
      auto g = http::jsonOku(i.govde, &hata);
      if (!g) return http::hataYaniti(400, "22P02", "İstek gövdesi okunamadı: " + hata);
      govde = std::move(*g);
      if (i.yontem == "POST" && govde.is_object()) govde = json::array({std::move(govde)});
      if (i.yontem == "POST" && (!govde.is_array() || govde.empty()))
        return http::hataYaniti(400, "22P02", "Eklenecek satır yok: bir nesne ya da nesne dizisi gönderin.");
      if (i.yontem == "PATCH" && !govde.is_object())
        return http::hataYaniti(400, "22P02", "Güncelleme gövdesi bir JSON nesnesi olmalı.");
      if (i.yontem == "PATCH") {
        json tek = json::array({govde});
        sutunlar = govdeHazirla(*t, tek);
        govde = std::move(tek[0]);
      } else {
        sutunlar = govdeHazirla(*t, govde);
      }
    }
    const bool okuma = i.yontem == "GET" || i.yontem == "HEAD";
    std::vector<db::Komut> komutlar;
    auto ekle = [&](SqlIfade s) { komutlar.push_back({std::move(s.metin), std::move(s.parametreler)}); };
    const bool satirlarGerek = i.yontem == "GET" && !(tr.say && q->limit && *q->limit == 0);
    if (okuma) {
      if (satirlarGerek) ekle(okumaSql(*t, *q));
      if (tr.say) ekle(sayimSql(*t, *q));
    } else if (i.yontem == "POST") {
      // A form's retry under its attempt ids after its content was edited
      // would otherwise be answered as saved with the first try's values.
      if (tr.cakisma == Cakisma::yoksay && tr.ayniIcerik) {
        auto fark = tekrarFarkiSql(*t, sutunlar, govde.dump());
        if (!fark.metin.empty()) ekle(std::move(fark));
      }
      ekle(eklemeSql(*t, *q, sutunlar, govde.dump(), tr.cakisma));
    } else if (i.yontem == "PATCH") {
      ekle(guncellemeSql(*t, *q, sutunlar, govde.dump()));
    } else if (i.yontem == "DELETE") {
      ekle(silmeSql(*t, *q));
    } else {
      return http::hataYaniti(405, "405", "Yöntem desteklenmiyor");
    }
    // A device's upload carries its key: recorded in the same transaction
    // as the write, so a retry of a write that committed is not applied again.
    const std::string anahtar = i.baslik("x-yukleme-anahtari");
    const bool yukleme = !okuma && !anahtar.empty();
    if (yukleme) {
      komutlar.insert(komutlar.begin(), {"SELECT tabvela_yukleme_anahtari($1)", {i.baslik("x-cihaz-id") + "/" + anahtar}});
      // The change-log entries are made now instead of at commit, so the
      // answer can say where this write stands (the log's lock is still held
      // to the commit, which keeps the numbers in commit order).
      komutlar.push_back({"SET CONSTRAINTS ALL IMMEDIATE", {}});
      komutlar.push_back({"SELECT coalesce(current_setting('tabvela.son_sira', true), '')", {}});
    }
    auto& c = b.vt;
    auto r = uyeOlarakToplu(*c, *kim, i.baslik("x-cihaz-id"), b.ayarlar.sorguSuresiMs, std::move(komutlar));
    if (!okuma) {
      const auto& yazim = r[r.size() - (yukleme ? 3 : 1)];
      http::Yanit y = sonuc(i.yontem == "POST" ? 201 : 200, tr, yazim.metin(0, 0), tr.dondur || tr.satir != Tercihler::hepsi);
      if (yukleme && !r.back().metin(0, 0).empty()) y.basliklar.emplace_back("X-Degisim-Sira", r.back().metin(0, 0));
      return y;
    }
    http::Yanit y = sonuc(200, tr, satirlarGerek ? r[0].metin(0, 0) : "[]", true);
    if (tr.say) {
      const long n = std::stol(r.back().metin(0, 0));
      const long bas = q->offset.value_or(0);
      long adet = n - bas;
      if (q->limit && *q->limit < adet) adet = *q->limit;
      y.basliklar.emplace_back("Content-Range", adet > 0 ? std::to_string(bas) + "-" + std::to_string(bas + adet - 1) +
                                                             "/" + std::to_string(n)
                                                       : "*/" + std::to_string(n));
    }
    if (i.yontem == "HEAD") y.govde.clear();
    return y;
  } catch (const SorguHatasi& e) {
    return pgHataYaniti(e.kod(), e.what());
  } catch (const db::PgHatasi& e) {
    if (e.kod() == "TV409") {
      // Applied before: the device's earlier attempt went through.
      http::Yanit y = http::jsonYaniti(200, "[]");
      y.basliklar.emplace_back("X-Yukleme-Tekrar", "1");
      return y;
    }
    return pgHataYaniti(e);
  }
}

}  // namespace tabvela::sunucu::rest
