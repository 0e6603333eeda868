// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a ticket file one ticket at a time, as the screen and the printout do; a short tail is no ticket.
#include <cstdint>
#include <string>
#include <vector>

#include "store/ticket_file.h"
#include "platform/files.h"

namespace winners {

class TicketReader {
 public:
  explicit TicketReader(platform::FileSystem& files) : files_(files), file_(files, store::kTicketSize) {}

  // False when the file cannot be opened or its size cannot be told.
  bool open(const std::string& name);
  enum class Next { Ticket, End, Failed };
  Next next(store::Ticket& ticket);
  std::int64_t tickets() const { return count_; }
  // Only read from: a failed close loses nothing.
  void close();

 private:
  platform::FileSystem& files_;
  platform::RecordFile file_;
  std::int64_t count_ = 0;
  std::int64_t read_ = 0;
};

enum class ReadAll { Read, NotOpened, Failed };
// Every ticket of the file.
ReadAll ReadAllTickets(platform::FileSystem& files, const std::string& name, std::vector<store::Ticket>& tickets);

}  // namespace winners
