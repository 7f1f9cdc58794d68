/*
 * Gives the request's account a new token and makes that account its `Player`.
 */
#include "devserver/Call.h"

#include "devserver/Sessions.h"

const std::string& DevServer::Call::IssueToken(Account& account)
{
    LoggedIn = &account;
    return IssuedToken = Sessions::NewToken();
}
