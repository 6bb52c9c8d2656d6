#pragma once

#include <QString>

// The delivered store: every table of the schema with the first rows the
// program relies on (users, shop identity, groups, VAT and unit rows, page
// names and colours), made from the resources.
namespace DeliveredStore {

// Makes `folder`/veritabani.mdb. Refuses to touch an existing store; the
// file appears complete or not at all. Given a "postgresql://" URI instead,
// makes the business tables and their first rows in that (empty) database,
// refusing one that already holds them. Throws VeriHatasi.
void create(const QString &folder);

// The command "--yeni-veritabani DIR": makes the store, reports on stderr,
// gives the process's exit code.
int runCommand(const QString &folder);

} // namespace DeliveredStore
