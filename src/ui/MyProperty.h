#pragma once

// A notifying property of a retained view object: getter, setter that signals only on a real change,
// and the change signal. Keeps the view classes to one line per property.
#define MY_PROPERTY(Type, name, setter, initial)                      \
    Q_PROPERTY(Type name READ name WRITE setter NOTIFY name##Changed) \
  public:                                                             \
    Type name() const {                                               \
        return name##_;                                               \
    }                                                                 \
    void setter(const Type& value) {                                  \
        if (name##_ == value) return;                                 \
        name##_ = value;                                              \
        emit name##Changed();                                         \
    }                                                                 \
    Q_SIGNAL void name##Changed();                                    \
                                                                      \
  private:                                                            \
    Type name##_ = initial;
