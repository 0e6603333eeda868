// SPDX-License-Identifier: GPL-3.0-or-later
#include "winners/ticket_reader.h"

namespace winners {

bool TicketReader::open(const std::string& name) {
  // Zeroed before the file is tried, so after a failed open next() answers End instead of using an
  // older file's count.
  count_ = read_ = 0;
  if (!file_.open(name)) {
    files_.clearError();
    return false;
  }
  count_ = file_.sizeInRecords();
  // A negative size means it could not be told. The file is closed again, but tickets() stays
  // negative, so callers must look at the result of open first.
  if (count_ >= 0) return true;
  close();
  return false;
}

TicketReader::Next TicketReader::next(store::Ticket& ticket) {
  if (read_ >= count_) return Next::End;
  if (!file_.read(ticket.data())) {
    files_.clearError();
    return Next::Failed;
  }
  ++read_;
  return Next::Ticket;
}

void TicketReader::close() {
  if (file_.isOpen()) file_.close();
  files_.clearError();
}

ReadAll ReadAllTickets(platform::FileSystem& files, const std::string& name, std::vector<store::Ticket>& tickets) {
  tickets.clear();
  TicketReader reader(files);
  if (!reader.open(name)) return ReadAll::NotOpened;
  store::Ticket ticket{};
  TicketReader::Next next;
  while ((next = reader.next(ticket)) == TicketReader::Next::Ticket) tickets.push_back(ticket);
  reader.close();
  // After Failed the vector still holds the tickets read before the error.
  return next == TicketReader::Next::End ? ReadAll::Read : ReadAll::Failed;
}

}  // namespace winners
