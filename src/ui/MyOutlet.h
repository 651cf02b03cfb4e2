#pragma once

// An outlet of a controller or table row: a view the object makes for itself (parented to it) and
// its layout places, readable from QML under the same name. Written once, in the class body:
//
//     MY_OUTLET(MyButton, loginButton)
//
// declares `MyButton* loginButton = new MyButton(this);`, public, and the constant property
// `loginButton` of type curavia::MyButton*. Leaves the class body in its public section.
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are a type and a member name, where
// parentheses cannot go.
#define MY_OUTLET(Type, name)                            \
    Q_PROPERTY(curavia::Type* name MEMBER name CONSTANT) \
  public:                                                \
    Type* name = new Type(this);
// NOLINTEND(bugprone-macro-parentheses)
