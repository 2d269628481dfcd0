#include "server/src/db/pg.h"

#include <libpq-fe.h>
#include <poll.h>

namespace tabvela::sunucu::db {
namespace {

[[noreturn]] void hataAt(PGresult* r, PGconn* c) {
  const char* kod = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
  const char* mesaj = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  const char* kisit = r ? PQresultErrorField(r, PG_DIAG_CONSTRAINT_NAME) : nullptr;
  std::string m = mesaj ? mesaj : PQerrorMessage(c);
  std::string k = kod ? kod : "08006";
  std::string ks = kisit ? kisit : "";
  if (r) PQclear(r);
  throw PgHatasi(k, m, ks);
}

}  // namespace

Sonuc::Sonuc(pg_result* r) : r_(r, PQclear) {}
int Sonuc::satirSayisi() const { return PQntuples(r_.get()); }

std::optional<std::string> Sonuc::deger(int satir, int sutun) const {
  if (PQgetisnull(r_.get(), satir, sutun)) return std::nullopt;
  return std::string(PQgetvalue(r_.get(), satir, sutun), PQgetlength(r_.get(), satir, sutun));
}

std::string Sonuc::metin(int satir, int sutun) const {
  auto d = deger(satir, sutun);
  if (!d) throw PgHatasi("22004", "beklenmeyen NULL değer");
  return *d;
}

std::string_view Sonuc::metinGorunum(int satir, int sutun) const {
  if (PQgetisnull(r_.get(), satir, sutun)) throw PgHatasi("22004", "beklenmeyen NULL değer");
  return std::string_view(PQgetvalue(r_.get(), satir, sutun), PQgetlength(r_.get(), satir, sutun));
}

Baglanti::Baglanti(const std::string& conninfo) {
  c_ = PQconnectdb(conninfo.c_str());
  if (PQstatus(c_) != CONNECTION_OK) {
    std::string m = PQerrorMessage(c_);
    PQfinish(c_);
    c_ = nullptr;
    throw PgHatasi("08006", "veritabanına bağlanılamadı: " + m);
  }
  PQsetClientEncoding(c_, "UTF8");
  // Server notices ("already exists, skipping") are not errors; keep them off the log.
  PQsetNoticeProcessor(c_, [](void*, const char*) {}, nullptr);
}

Baglanti::~Baglanti() {
  if (c_) PQfinish(c_);
}

Sonuc Baglanti::calistir(const std::string& sql, const std::vector<std::optional<std::string>>& parametreler) {
  std::vector<const char*> degerler;
  degerler.reserve(parametreler.size());
  for (const auto& p : parametreler) degerler.push_back(p ? p->c_str() : nullptr);
  PGresult* r = PQexecParams(c_, sql.c_str(), static_cast<int>(degerler.size()), nullptr, degerler.data(), nullptr,
                             nullptr, 0);
  const auto durum = PQresultStatus(r);
  if (durum != PGRES_COMMAND_OK && durum != PGRES_TUPLES_OK) hataAt(r, c_);
  return Sonuc(r);
}

std::vector<Sonuc> Baglanti::topluCalistir(const std::vector<Komut>& komutlar) { return toplu(komutlar, false); }

std::vector<Sonuc> Baglanti::islemAcanToplu(const std::vector<Komut>& komutlar) { return toplu(komutlar, true); }

std::vector<Sonuc> Baglanti::toplu(const std::vector<Komut>& komutlar, bool acikBirak) {
  // Statements built from requests vary without end: past this many, the
  // connection's prepared statements start over.
  constexpr std::size_t HAZIR_SINIRI = 512;
  if (hazirlar_.size() + komutlar.size() > HAZIR_SINIRI) {
    betikCalistir("DEALLOCATE ALL");
    hazirlar_.clear();
  }
  // A transaction the caller opened is the caller's to end; one the batch
  // opened and left open is rolled back.
  const bool disIslem = PQtransactionStatus(c_) == PQTRANS_INTRANS;
  if (PQenterPipelineMode(c_) != 1) throw PgHatasi("08006", PQerrorMessage(c_));
  // Statements prepared in this batch: kept only once their preparing succeeded.
  std::vector<std::pair<size_t, const std::string*>> yeniHazir;
  for (size_t i = 0; i < komutlar.size(); ++i) {
    const auto& k = komutlar[i];
    std::vector<const char*> d;
    for (const auto& p : k.parametreler) d.push_back(p ? p->c_str() : nullptr);
    auto it = hazirlar_.find(k.sql);
    if (it == hazirlar_.end()) {
      it = hazirlar_.emplace(k.sql, "t" + std::to_string(++hazirNo_)).first;
      if (PQsendPrepare(c_, it->second.c_str(), k.sql.c_str(), static_cast<int>(d.size()), nullptr) != 1) {
        hazirlar_.erase(it);
        PQexitPipelineMode(c_);
        throw PgHatasi("08006", PQerrorMessage(c_));
      }
      yeniHazir.push_back({i, &it->first});
    }
    if (PQsendQueryPrepared(c_, it->second.c_str(), static_cast<int>(d.size()), d.data(), nullptr, nullptr, 0) != 1)
      throw PgHatasi("08006", PQerrorMessage(c_));
  }
  if (PQpipelineSync(c_) != 1) throw PgHatasi("08006", PQerrorMessage(c_));
  std::vector<Sonuc> sonuclar;
  std::optional<PgHatasi> hata;
  size_t sonrakiHazir = 0;
  for (size_t i = 0; i < komutlar.size(); ++i) {
    if (sonrakiHazir < yeniHazir.size() && yeniHazir[sonrakiHazir].first == i) {
      PGresult* h = PQgetResult(c_);
      if (!h) throw PgHatasi("08006", PQerrorMessage(c_));
      const auto durum = PQresultStatus(h);
      if (durum != PGRES_COMMAND_OK) {
        const std::string metin = *yeniHazir[sonrakiHazir].second;
        hazirlar_.erase(metin);
        if (durum == PGRES_FATAL_ERROR && !hata) {  // a statement that does not parse: its own error
          const char* kod = PQresultErrorField(h, PG_DIAG_SQLSTATE);
          const char* mesaj = PQresultErrorField(h, PG_DIAG_MESSAGE_PRIMARY);
          hata.emplace(kod ? kod : "08006", mesaj ? mesaj : PQerrorMessage(c_));
        }
      }
      PQclear(h);
      while (PGresult* bos = PQgetResult(c_)) PQclear(bos);
      ++sonrakiHazir;
    }
    PGresult* r = PQgetResult(c_);
    if (!r) throw PgHatasi("08006", PQerrorMessage(c_));
    const auto durum = PQresultStatus(r);
    if (durum == PGRES_FATAL_ERROR && !hata) {
      const char* kod = PQresultErrorField(r, PG_DIAG_SQLSTATE);
      const char* mesaj = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
      hata.emplace(kod ? kod : "08006", mesaj ? mesaj : PQerrorMessage(c_));
    }
    sonuclar.emplace_back(r);
    while (PGresult* bos = PQgetResult(c_)) PQclear(bos);  // the NULL that ends this statement
  }
  PGresult* es = PQgetResult(c_);  // the sync point
  if (es) PQclear(es);
  PQexitPipelineMode(c_);
  const auto islem = PQtransactionStatus(c_);
  if (!disIslem && (islem == PQTRANS_INERROR || (islem == PQTRANS_INTRANS && (hata || !acikBirak))))
    betikCalistir("ROLLBACK");
  if (hata) throw *hata;
  return sonuclar;
}

void Baglanti::betikCalistir(const std::string& sql) {
  PGresult* r = PQexec(c_, sql.c_str());
  const auto durum = PQresultStatus(r);
  if (durum != PGRES_COMMAND_OK && durum != PGRES_TUPLES_OK) hataAt(r, c_);
  PQclear(r);
}

bool Baglanti::saglam() const {
  return c_ && PQstatus(c_) == CONNECTION_OK && PQtransactionStatus(c_) == PQTRANS_IDLE;
}

int Baglanti::soket() const { return PQsocket(c_); }

bool Baglanti::bildirimBekle(int ms, std::set<std::string>* yukler) {
  auto al = [&] {
    PQconsumeInput(c_);
    bool geldi = false;
    while (PGnotify* n = PQnotifies(c_)) {
      geldi = true;
      if (yukler) yukler->insert(n->extra ? n->extra : "");
      PQfreemem(n);
    }
    return geldi;
  };
  if (al()) return true;
  pollfd p{PQsocket(c_), POLLIN, 0};
  if (poll(&p, 1, ms) <= 0) return false;
  if (PQconsumeInput(c_) == 0) throw PgHatasi("08006", PQerrorMessage(c_));
  return al();
}

}  // namespace tabvela::sunucu::db
