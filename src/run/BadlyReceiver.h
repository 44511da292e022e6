#pragma once
// What an obstacle contact reported by Badly reaches: the run controller on the same object that
// keeps the reserve (the course's SystemKilling). The run layer only knows this interface.

class BadlyReceiver {
 public:
  virtual ~BadlyReceiver() = default;
  // One obstacle contact.
  virtual void BadlySet() = 0;
};
